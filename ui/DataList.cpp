#include "DataList.h"

#include "ValueText.h"

#include "data/DataControl.h"

namespace ui {

namespace {

constexpr int CodeRole = Qt::UserRole;

} // namespace

DataList::DataList(QString codeField, QString nameField, QWidget* parent)
    : QListWidget(parent)
    , m_codeField(std::move(codeField))
    , m_nameField(std::move(nameField)) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
}

void DataList::setListSource(const data::DataControl* source) {
    m_source = source;
}

void DataList::refresh() {
    clear();
    m_lastSel = -1;
    if (!m_source || !m_source->hasRecordset())
        return;
    const data::RecordSet& set = m_source->recordset();
    const int code = set.fieldIndex(m_codeField.toStdString());
    const int name = set.fieldIndex(m_nameField.toStdString());
    for (int row = 0; row < set.recordCount(); ++row) {
        auto* item = new QListWidgetItem(name < 0 ? QString() : valueText(set.valueAt(row, name)), this);
        item->setData(CodeRole,
                      code < 0 ? QString() : QString::fromStdString(set.valueAt(row, code).toText()));
    }
}

void DataList::deselectAll() {
    clearSelection();
    m_lastSel = -1;
}

int DataList::SelCount() {
    m_lastSel = -1;
    return static_cast<int>(selectedItems().size());
}

int DataList::NextSel() {
    for (int row = m_lastSel + 1; row < count(); ++row) {
        if (item(row)->isSelected()) {
            m_lastSel = row;
            return row;
        }
    }
    m_lastSel = count();
    return -1;
}

QString DataList::ColList() const {
    const QListWidgetItem* current = item(m_row);
    if (!current)
        return {};
    return m_col == 0 ? current->data(CodeRole).toString() : current->text();
}

} // namespace ui
