/*
 * Shows a data control's rows in a read-only table whose name columns share the width that the
 * value columns leave. The model binds columns to fields in reload() and reads cells from the
 * source on demand, keeping only a row count and field indexes. The grid measures the texts into
 * m_needed, and fitColumns() turns those needs into column widths. A model reset does not measure
 * anything, so the grid's setters and refresh() measure after each one; rows read on from a paged
 * source arrive through rowsInserted and are measured alone.
 */
#include "DataGrid.h"

#include "Dialogs.h"
#include "GridCells.h"
#include "Layout.h"
#include "ValueText.h"

#include "data/DataControl.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace ui {

RecordSetModel::RecordSetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

// Leaves every column unbound (-1) and the row count at zero; the fields are looked up in the next
// reload().
void RecordSetModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    m_fields.clear();
    for (const GridColumn& column : m_columns)
        m_fields.push_back({column.field.toStdString(), column.header.toStdString()});
    m_fieldIndex.assign(m_columns.size(), -1);
    m_rows = 0;
    endResetModel();
}

// The pointer is kept but not owned, and later reads go through it, so the source has to outlive
// its use here. Null is allowed and shows no rows.
void RecordSetModel::setDataSource(const data::DataControl* source) {
    m_source = source;
    reload();
}

void RecordSetModel::reload() {
    beginResetModel();
    m_rows = 0;
    m_fieldIndex.assign(m_columns.size(), -1);
    m_pages.reset();
    m_paged = false;
    // A reload clears an earlier failure, so reading on may be tried again.
    m_pageFailed = false;
    try {
        // Pages come first: a source that has them is read through them, and its record set is
        // looked at only when there are none.
        if (const std::shared_ptr<data::RowPages> pages = m_source ? m_source->pages() : nullptr) {
            m_fieldIndex = data::columnFields(pages->fieldNames(), m_fields);
            m_paged = true;
            m_pages = pages;
            m_rows = static_cast<int>(pages->rowsRead().size());
        } else if (m_source && m_source->hasRecordset()) {
            const data::RecordSet& set = m_source->recordset();
            m_fieldIndex = data::columnFields(set, m_fields);
            m_rows = set.recordCount();
        }
    } catch (...) {
        // Binding can throw after some members are already set. They go back to the empty state
        // and the reset is ended before rethrowing, because views must see each beginResetModel()
        // matched by an endResetModel().
        m_fieldIndex.assign(m_columns.size(), -1);
        m_pages.reset();
        m_paged = false;
        m_rows = 0;
        endResetModel();
        throw;
    }
    endResetModel();
}

bool RecordSetModel::canFetchMore(const QModelIndex& parent) const {
    const std::shared_ptr<data::RowPages> pages = m_pages.lock();
    return !parent.isValid() && pages && !m_pageFailed && !pages->readToEnd();
}

void RecordSetModel::fetchMore(const QModelIndex& parent) {
    // Holding the shared pointer keeps the pages alive while they are read, even if the source
    // lets go of them meanwhile.
    const std::shared_ptr<data::RowPages> pages = m_pages.lock();
    if (!canFetchMore(parent))
        return;
    const QString title = m_reportingWidget ? m_reportingWidget->window()->windowTitle() : QString();
    if (!reportFailures(title, [&] { pages->readOn(); })) {
        // The view asks again as soon as it shows the last row: one box is enough.
        m_pageFailed = true;
        return;
    }
    const int read = static_cast<int>(pages->rowsRead().size());
    // Without new rows the range below would end before it starts, which beginInsertRows() does
    // not allow.
    if (read == m_rows)
        return;
    // The pages already hold the new rows, but valueAt() hides them until m_rows grows. With 100
    // rows shown and 150 read, rows 100 to 149 are announced.
    beginInsertRows({}, m_rows, read - 1);
    m_rows = read;
    endInsertRows();
}

void RecordSetModel::fetchAll() {
    // Ends when the pages are read to their end or expire, or when a failed page sets
    // m_pageFailed.
    while (canFetchMore({}))
        fetchMore({});
}

// Returns a pointer into the source's own rows, not a copy, so use it before the source changes.
// An unbound column (-1) gives null, which data() shows as an empty cell.
const data::Value* RecordSetModel::valueAt(int row, int field) const {
    if (field < 0 || row < 0)
        return nullptr;
    if (m_paged) {
        // The source may have been refreshed without a reload yet: show nothing then.
        const std::shared_ptr<data::RowPages> pages = m_pages.lock();
        return pages && row < m_rows
                   ? &pages->rowsRead()[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)]
                   : nullptr;
    }
    if (!m_source || !m_source->hasRecordset())
        return nullptr;
    const data::RecordSet& set = m_source->recordset();
    // The source may have been refreshed without a reload yet: show nothing then.
    return row < set.recordCount() ? &set.valueAt(row, field) : nullptr;
}

// Searches the shown columns, not all fields of the source, so a field without a column gives a
// null value.
data::Value RecordSetModel::value(int row, const QString& field) const {
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field == field)
            if (const data::Value* found = valueAt(row, m_fieldIndex[c]))
                return *found;
    return {};
}

void RecordSetModel::setReadableNumbers(bool readable) {
    beginResetModel();
    m_readableNumbers = readable;
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const data::Value* found = valueAt(index.row(), m_fieldIndex[static_cast<std::size_t>(index.column())]);
    if (!found)
        return {};
    const data::Value& value = *found;
    // Only Real values are rounded for reading; other types keep their valueText() form in either
    // mode.
    const bool readable = m_readableNumbers && value.type() == data::Value::Type::Real;
    if (role == Qt::DisplayRole)
        return readable ? readableNumberText(value.toDouble()) : valueText(value);
    if (role == Qt::ToolTipRole && readable)
        return valueText(value);
    // Names may be elided in a narrow column; the grid shows the tooltip only then.
    if (role == Qt::ToolTipRole && value.type() == data::Value::Type::Text)
        return valueText(value);
    // The column's kind counts as well as the value's type, so a text standing in a number column
    // is also set right.
    if (role == Qt::TextAlignmentRole &&
        (value.isNumber() ||
         m_columns[static_cast<std::size_t>(index.column())].kind == data::Column::Kind::Number))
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
    setItemDelegate(new GridCells(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false); // Tab goes on to the window's next control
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
    m_model.setReportingWidget(this);
    // The model raises its count before this signal is sent, so the new rows can already be read
    // when they are measured.
    connect(&m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { measureRowsFrom(first); });
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    // The shares are copied out first, since the columns are then moved into the model.
    m_shares.clear();
    for (const GridColumn& column : columns)
        m_shares.push_back(column.widthTwips);
    m_model.setColumns(std::move(columns));
    measureColumns();
}

void DataGrid::setColumns(const data::Columns& columns, const std::vector<ColumnWidth>& widths) {
    std::vector<GridColumn> gridColumns;
    for (const data::Column& column : columns)
        gridColumns.push_back({QString::fromStdString(column.field),
                               QCoreApplication::translate("data::queries", column.header.c_str()), 0,
                               column.kind});
    // Columns start with width 0, which makes them value columns; a width listed here turns its
    // column into a name column. An unknown field throws before the grid is touched, so the old
    // columns stay.
    for (const ColumnWidth& width : widths) {
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [&](const data::Column& c) { return c.field == width.field; });
        if (column == columns.end())
            throw std::invalid_argument("The grid has no column of the field \"" + width.field + "\".");
        gridColumns[static_cast<std::size_t>(column - columns.begin())].widthTwips = width.twips;
    }
    setColumns(std::move(gridColumns));
}

void DataGrid::setDataSource(const data::DataControl* source) {
    m_model.setDataSource(source);
    measureColumns();
}

void DataGrid::setReadableNumbers(bool readable) {
    m_model.setReadableNumbers(readable);
    measureColumns();
}

void DataGrid::refresh() {
    m_model.reload();
    measureColumns();
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    // The viewport's size: it narrows when the vertical scroll bar appears.
    QTableView::resizeEvent(event);
    // Name columns are measured only up to m_measuredUpTo. One needing 600 in a grid 400 wide is
    // recorded as 400, which is too little once the grid grows to 500, so growing measures again.
    // Shrinking can reuse the recorded needs.
    if (width() > m_measuredUpTo)
        measureColumns();
    else
        fitColumns();
}

void DataGrid::measureColumns() {
    // No column is wider than the grid: a name column is measured no further.
    m_measuredUpTo = width();
    m_needed.clear();
    for (int c = 0; c < m_model.columnCount(); ++c)
        m_needed.push_back(neededWidth(
            c, m_shares[static_cast<std::size_t>(c)] > 0 ? m_measuredUpTo : std::numeric_limits<int>::max()));
    fitColumns();
}

// Needs only grow here, as the earlier rows are still shown. If m_needed does not match the
// columns, there is nothing to extend and everything is measured.
void DataGrid::measureRowsFrom(int first) {
    if (m_needed.size() != static_cast<std::size_t>(m_model.columnCount()))
        return measureColumns();
    for (int c = 0; c < m_model.columnCount(); ++c) {
        int& needed = m_needed[static_cast<std::size_t>(c)];
        const int limit =
            m_shares[static_cast<std::size_t>(c)] > 0 ? m_measuredUpTo : std::numeric_limits<int>::max();
        needed = std::max(needed, neededWidth(c, limit, first));
    }
    fitColumns();
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    // An empty grid has row height 0, and the inner max keeps the division valid.
    const int onePage = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
    // Reading on has to come before the base class picks the target row, since it cannot move past
    // the model's last row. With 15 rows to a page and 100 read, a move down from row 90 reads
    // another page, because 105 reaches past the end.
    if (action == MoveEnd && modifiers.testFlag(Qt::ControlModifier))
        m_model.fetchAll();
    else if ((action == MoveDown || action == MoveNext || action == MovePageDown) &&
             current + onePage >= m_model.rowCount())
        m_model.fetchMore({});
    return QTableView::moveCursor(action, modifiers);
}

int DataGrid::textMargin() const {
    // The item delegate keeps this much room on each side of a cell's text.
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

int DataGrid::textWidth(const QString& text) const {
    // Rounded up, so that a text 41.2 wide gets 42 and is not elided for a fraction of a pixel.
    return static_cast<int>(std::ceil(cellTextWidth(font(), text)));
}

// Starts from the header's width and stops reading rows once the limit is reached, as wider texts
// could not change the result. The padding must match the one in showsWhole().
int DataGrid::neededWidth(int column, int limit, int firstRow) const {
    const int padding = 2 * textMargin() + (showGrid() ? 1 : 0);
    int needed = horizontalHeader()->sectionSizeHint(column);
    // Names repeat (a food group on every row of its foods): each is measured once.
    for (int row = firstRow; row < m_model.rowCount() && needed < limit; ++row)
        needed = std::max(needed, textWidth(cellText(row, column)) + padding);
    return std::min(needed, limit);
}

void DataGrid::fitColumns() {
    const int columns = m_model.columnCount();
    const int room = viewport()->width();
    // A resize can come before the columns are measured, and then there is nothing to fit yet.
    if (columns == 0 || room <= 0 || m_needed.size() != static_cast<std::size_t>(columns))
        return;
    const auto needed = [this](int c) {
        return m_needed[static_cast<std::size_t>(c)];
    };
    // Values and units first, whole; the name columns share what is left.
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    std::vector<int> names;
    int left = room;
    for (int c = 0; c < columns; ++c) {
        if (m_shares[static_cast<std::size_t>(c)] > 0) {
            names.push_back(c);
        } else {
            widths[static_cast<std::size_t>(c)] = needed(c);
            left -= needed(c);
        }
    }
    left = std::max(left, 0);
    const auto share = [this](int c) {
        return m_shares[static_cast<std::size_t>(c)];
    };
    // A name column whose longest name fits its share takes only what it needs, which
    // leaves more to the others; the rest split what remains by their shares.
    std::vector<int> wanting = names;
    // Each pass settles the name columns that fit their share and repeats while one did. With 300
    // left, equal shares and needs of 80 and 400, the first column takes 80 of its 150; the second
    // is then offered 220, still wants more, and gets all 220 below. A settled need is at most its
    // fair part, so left does not go below zero.
    for (bool settled = true; settled && !wanting.empty();) {
        settled = false;
        const int total = std::accumulate(wanting.begin(), wanting.end(), 0,
                                          [&](int sum, int c) { return sum + share(c); });
        for (auto it = wanting.begin(); it != wanting.end();) {
            const int fair = static_cast<int>(static_cast<long long>(left) * share(*it) / total);
            if (needed(*it) <= fair) {
                widths[static_cast<std::size_t>(*it)] = needed(*it);
                left -= needed(*it);
                it = wanting.erase(it);
                settled = true;
            } else {
                ++it;
            }
        }
    }
    // Whatever is left goes to the columns still wanting more, or, when every name fits,
    // to all name columns alike, so that no strip stays empty right of the last column.
    const std::vector<int>& takers = wanting.empty() ? names : wanting;
    const int total =
        std::accumulate(takers.begin(), takers.end(), 0, [&](int sum, int c) { return sum + share(c); });
    int given = 0;
    // The last taker gets the remainder, so rounding down loses no pixel: 100 among three equal
    // shares gives 33, 33 and 34. Parts are added, because columns that fit already hold their
    // needed width. Without name columns the loop does not run, and the zero total is not divided
    // by.
    for (std::size_t i = 0; i < takers.size(); ++i) {
        const int part = i + 1 == takers.size()
                             ? left - given
                             : static_cast<int>(static_cast<long long>(left) * share(takers[i]) / total);
        widths[static_cast<std::size_t>(takers[i])] += part;
        given += part;
    }
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

bool DataGrid::showsWhole(int row, int column) const {
    // Takes off what neededWidth() adds: with a margin of 3 and grid lines shown, a column 100
    // wide has room for 93.
    const int room = columnWidth(column) - 2 * textMargin() - (showGrid() ? 1 : 0);
    return textWidth(cellText(row, column)) <= room;
}

bool DataGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // A name shown whole needs no tooltip repeating it; a rounded number shows its exact value.
        const QModelIndex index = indexAt(static_cast<QHelpEvent*>(event)->pos());
        const QString tip = index.isValid() ? m_model.data(index, Qt::ToolTipRole).toString() : QString();
        // Both conditions are needed: a rounded number may fit its cell while its tip differs from
        // the shown text, and that tip must still appear.
        if (tip.isEmpty() ||
            (showsWhole(index.row(), index.column()) && tip == cellText(index.row(), index.column()))) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

// Goes through the display role, so the result follows the readable number setting; a cell without
// a value gives empty text.
QString DataGrid::cellText(int row, int column) const {
    return m_model.data(m_model.index(row, column), Qt::DisplayRole).toString();
}

} // namespace ui
