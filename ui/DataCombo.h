#pragma once

#include <QComboBox>

namespace data {
class DataControl;
}

namespace ui {

// A combo box over two columns of a data control's rows: column 0 a code, column 1 the
// name the user sees. picked() fires once for each entry the user picks, by mouse or by
// keyboard, and never for the program's own reloads or selections.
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

private:
    QRect textRect() const;

    QString m_codeField;
    QString m_nameField;
    const data::DataControl* m_source = nullptr;
    int m_currentColumn = 0;
};

} // namespace ui
