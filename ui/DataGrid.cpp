#include "DataGrid.h"

#include "Layout.h"
#include "ValueText.h"

#include "data/DataControl.h"

#include <QHeaderView>

namespace ui {

RecordSetModel::RecordSetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void RecordSetModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    m_fieldIndex.assign(m_columns.size(), -1);
    m_rows = 0;
    endResetModel();
}

void RecordSetModel::setDataSource(const data::DataControl* source) {
    m_source = source;
    reload();
}

void RecordSetModel::reload() {
    beginResetModel();
    m_rows = 0;
    m_fieldIndex.assign(m_columns.size(), -1);
    if (m_source && m_source->hasRecordset()) {
        const data::RecordSet& set = m_source->recordset();
        m_rows = set.recordCount();
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            m_fieldIndex[c] = set.fieldIndex(m_columns[c].field.toStdString());
    }
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_source || !m_source->hasRecordset())
        return {};
    const int field = m_fieldIndex[static_cast<std::size_t>(index.column())];
    const data::RecordSet& set = m_source->recordset();
    // The source may have been refreshed without a reload yet: show nothing then.
    if (field < 0 || index.row() >= set.recordCount())
        return {};
    const data::Value& value = set.valueAt(index.row(), field);
    if (role == Qt::DisplayRole)
        return valueText(value);
    if (role == Qt::TextAlignmentRole && value.isNumber())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(m_columns.size()))
        return m_columns[static_cast<std::size_t>(section)].header;
    return {};
}

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    horizontalHeader()->setFont(uiFont(8.25, true));
    horizontalHeader()->setHighlightSections(false);
    setFont(uiFont(8.25));
    // Rows as high as their text, not the style's default of nearly twice that.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    std::vector<int> widths;
    for (const GridColumn& column : columns)
        widths.push_back(column.widthTwips);
    m_model.setColumns(std::move(columns));
    for (std::size_t c = 0; c < widths.size(); ++c)
        if (widths[c] > 0)
            setColumnWidth(static_cast<int>(c), twips(widths[c]));
}

void DataGrid::setDataSource(const data::DataControl* source) {
    m_model.setDataSource(source);
}

void DataGrid::refresh() {
    m_model.reload();
}

QString DataGrid::cellText(int row, int column) const {
    return m_model.data(m_model.index(row, column), Qt::DisplayRole).toString();
}

} // namespace ui
