#pragma once

#include <QListWidget>

namespace data {
class DataControl;
}

namespace ui {

// A list over two columns of a data control's rows (column 0 a code, column 1 the name
// shown) in which the user selects any number of rows.
class DataList final : public QListWidget {
    Q_OBJECT
public:
    DataList(QString codeField, QString nameField, QWidget* parent = nullptr);

    void setListSource(const data::DataControl* source);
    // Lists the source's current rows with none selected.
    void refresh();
    void deselectAll();

    // The number of selected rows; reading it restarts NextSel.
    int SelCount();
    // The next selected row, in list order, after the one NextSel gave last; -1 at the end.
    int NextSel();
    void setCol(int column) { m_col = column; }
    void setRow(int row) { m_row = row; }
    // The text of the current column in the current row.
    QString ColList() const;

private:
    QString m_codeField;
    QString m_nameField;
    const data::DataControl* m_source = nullptr;
    int m_col = 0;
    int m_row = -1;
    int m_lastSel = -1;
};

} // namespace ui
