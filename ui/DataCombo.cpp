#include "DataCombo.h"

#include "CodeNameRows.h"

#include <QSignalBlocker>

namespace ui {

DataCombo::DataCombo(QString codeField, QString nameField, QWidget* parent)
    : QComboBox(parent)
    , m_codeField(std::move(codeField))
    , m_nameField(std::move(nameField)) {
    setMaxVisibleItems(20);
    // activated is the user's pick only: setCurrentIndex and reloads do not raise it.
    connect(this, &QComboBox::activated, this, &DataCombo::picked);
}

void DataCombo::setListSource(const data::DataControl* source) {
    m_source = source;
}

void DataCombo::refresh() {
    const QSignalBlocker blocker(this);
    clear();
    for (const CodeNameRow& row : codeNameRows(m_source, m_codeField, m_nameField))
        addItem(row.name, row.code);
    setCurrentIndex(-1);
}

QString DataCombo::columnText(int row, int column) const {
    if (row < 0 || row >= count())
        return {};
    return column == 0 ? itemData(row, CodeRole).toString() : itemText(row);
}

QString DataCombo::currentText() const {
    return columnText(currentIndex(), m_currentColumn);
}

int DataCombo::search(int column, const QString& text) const {
    for (int row = 0; row < count(); ++row)
        if (columnText(row, column) == text)
            return row;
    return -1;
}

void DataCombo::selectEntry(int index) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void DataCombo::clearDisplay() {
    selectEntry(-1);
}

} // namespace ui
