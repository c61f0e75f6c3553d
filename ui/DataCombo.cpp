#include "DataCombo.h"

#include "ValueText.h"

#include "data/DataControl.h"

#include <QSignalBlocker>

namespace ui {

namespace {

constexpr int CodeRole = Qt::UserRole;

} // namespace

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
    if (!m_source || !m_source->hasRecordset())
        return;
    const data::RecordSet& set = m_source->recordset();
    const int code = set.fieldIndex(m_codeField.toStdString());
    const int name = set.fieldIndex(m_nameField.toStdString());
    for (int row = 0; row < set.recordCount(); ++row) {
        const QString codeText =
            code < 0 ? QString() : QString::fromStdString(set.valueAt(row, code).toText());
        addItem(name < 0 ? QString() : valueText(set.valueAt(row, name)), codeText);
    }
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
