/*
 * Presents codes and names as a flat Qt list that grows as its source's pages are read. show()
 * fills it with what is there, and fetchMore() appends the rest in steps, called by a view or by
 * the searches and fetchAll(). The model holds the pages only weakly: once they are gone, the rows
 * already listed stay and no more are fetched. Row n of the list stands for row n of the pages,
 * which is how the model knows where to go on.
 */
#include "CodeNameModel.h"

#include "data/DataControl.h"

#include <span>

namespace ui {

CodeNameModel::CodeNameModel(QObject* parent)
    : QAbstractListModel(parent) {}

void CodeNameModel::show(const data::DataControl* source, const QString& codeField,
                         const QString& nameField) {
    beginResetModel();
    const std::shared_ptr<data::RowPages> pages = source ? source->pages() : nullptr;
    m_pages = pages;
    m_codeField = codeField;
    m_nameField = nameField;
    // The pages may have been read on already (to show a stored food deep in the list).
    m_rows = pages ? codeNameRows(*pages, pages->rowsRead(), codeField, nameField)
                   : codeNameRows(source, codeField, nameField);
    // Tool tips are kept by row number and would otherwise show up on the new rows.
    m_toolTips.clear();
    endResetModel();
}

int CodeNameModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant CodeNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CodeNameRow& row = entry(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row.name;
    if (role == CodeRole)
        return row.code;
    // The tool tips reach only to the highest row that was given one, so this list may be shorter
    // than the rows.
    if (role == Qt::ToolTipRole && static_cast<std::size_t>(index.row()) < m_toolTips.size())
        return m_toolTips[static_cast<std::size_t>(index.row())];
    return {};
}

bool CodeNameModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::ToolTipRole)
        return false;
    const auto row = static_cast<std::size_t>(index.row());
    if (m_toolTips.size() <= row)
        m_toolTips.resize(row + 1);
    m_toolTips[row] = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

// There is more when rows already read are not yet listed, or when the pages are not read to their
// end.
bool CodeNameModel::canFetchMore(const QModelIndex& parent) const {
    const std::shared_ptr<data::RowPages> pages = m_pages.lock();
    return !parent.isValid() && pages && (m_rows.size() < pages->rowsRead().size() || !pages->readToEnd());
}

void CodeNameModel::fetchMore(const QModelIndex& parent) {
    const std::shared_ptr<data::RowPages> pages = m_pages.lock();
    if (!canFetchMore(parent))
        return;
    // Rows another reader of the pages read on already come first; otherwise a page is read.
    if (m_rows.size() == pages->rowsRead().size())
        pages->readOn();
    // Taken after readOn(), so that it covers the new rows: with 200 listed and 300 read it holds
    // the last 100.
    const std::span<const data::RowPages::Row> unlisted = std::span(pages->rowsRead()).subspan(m_rows.size());
    append(codeNameRows(*pages, unlisted, m_codeField, m_nameField));
}

void CodeNameModel::fetchAll() {
    while (canFetchMore({}))
        fetchMore({});
}

void CodeNameModel::append(std::vector<CodeNameRow> rows) {
    // beginInsertRows() needs a last row that is not before the first, which an empty insertion
    // cannot give.
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
}

// Returns the first row whose code (column 0) or name (any other column) equals the text exactly,
// or -1. Pages are read only until a match turns up.
int CodeNameModel::find(int column, const QString& text) {
    for (int row = 0;; ++row) {
        if (row == rowCount()) {
            if (!canFetchMore({}))
                return -1;
            fetchMore({});
            // A fetch that added no row ends the search, since there is nothing at this row to
            // compare.
            if (row == rowCount())
                return -1;
        }
        if ((column == 0 ? entry(row).code : entry(row).name) == text)
            return row;
    }
}

QModelIndexList CodeNameModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const {
    // The base class would wrap within the rows listed so far, giving earlier rows before the
    // pages still to come. Wrapping is therefore done at the end.
    const Qt::MatchFlags onward = flags & ~Qt::MatchWrap;
    const int from = std::max(start.row(), 0);
    const auto enough = [hits](const QModelIndexList& found) {
        return hits != -1 && found.size() >= hits;
    };
    QModelIndexList found;
    // Searching reads on, as scrolling does: the list is the model's, not the caller's.
    auto* self = const_cast<CodeNameModel*>(this);
    // Each round searches only the rows added since the last one, for the hits still missing: with
    // 5 wanted and 3 found it asks for 2. With hits at -1 it reads to the end.
    for (int next = from; !enough(found);) {
        if (next < rowCount())
            found += QAbstractListModel::match(index(next), role, value,
                                               hits == -1 ? -1 : hits - found.size(), onward);
        next = rowCount();
        if (enough(found) || !canFetchMore({}))
            break;
        self->fetchMore({});
    }
    if (flags.testFlag(Qt::MatchWrap) && from > 0 && !enough(found) && rowCount() > 0)
        for (const QModelIndex& earlier : QAbstractListModel::match(index(0), role, value, -1, onward)) {
            // Matches come in row order, so the first at or past the start ends the wrapped part;
            // those rows were searched above.
            if (earlier.row() >= from || enough(found))
                break;
            found += earlier;
        }
    return found;
}

} // namespace ui
