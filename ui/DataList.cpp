/*
 * Fills a selectable list with a data source's names and walks its selection with a cursor,
 * m_lastSel. refresh, deselectAll and SelCount set the cursor back to -1, after which NextSel is
 * called until it gives -1. Each item carries its row's code under CodeRole, where ColList reads
 * it.
 */
#include "DataList.h"

#include "CodeNameRows.h"

namespace ui {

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
    for (const CodeNameRow& row : codeNameRows(m_source, m_codeField, m_nameField)) {
        auto* item = new QListWidgetItem(row.name, this);
        item->setData(CodeRole, row.code);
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
    // Left at the end, so further calls keep giving -1 until the cursor is reset.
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
