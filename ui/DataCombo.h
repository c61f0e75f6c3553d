#pragma once

#include <QComboBox>

namespace data {
class DataControl;
}

namespace ui {

class CodeNameModel;

// A combo box over two columns of a data control's rows: column 0 a code, column 1 the
// name the user sees. picked() fires once for each entry the user picks, by mouse or by
// keyboard, and never for the program's own reloads or selections. A paged source's rows
// are read as the list shows them; a move down past the last row read, End, a type-ahead
// search and search() read on, so every row can be reached as if all were there.
class DataCombo final : public QComboBox {
    Q_OBJECT
public:
    DataCombo(QString codeField, QString nameField, QWidget* parent = nullptr);

    void setListSource(const data::DataControl* source);
    const data::DataControl* listSource() const { return m_source; }
    // Lists the source's current rows; afterwards no entry is current.
    void refresh();

    void setCurrentColumn(int column) { m_currentColumn = column; }
    int currentColumn() const { return m_currentColumn; }
    // The text of the current entry in the current column; empty when there is none.
    QString currentText() const;
    QString columnText(int row, int column) const;

    // The index of the first entry whose text in the column equals text, or -1.
    // Reads on through a paged source until it is found.
    int search(int column, const QString& text) const;
    // Makes the entry at index current and shown; an index outside the list shows none.
    void selectEntry(int index);
    // Shows no entry.
    void clearDisplay();
    // The current entry's name as the closed box shows it: elided with "…" in the middle
    // when it is too long for the box, whose tooltip then gives it whole.
    QString shownText() const;
    void showPopup() override;

signals:
    void picked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect textRect() const;
    // Reads on before a key moves the current entry of the box or of the open list.
    void readAheadOfKey(int key, int current);

    QString m_codeField;
    QString m_nameField;
    const data::DataControl* m_source = nullptr;
    CodeNameModel* m_rows = nullptr;
    int m_currentColumn = 0;
};

} // namespace ui
