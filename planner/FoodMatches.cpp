/*
 * Serves a finder's matches to a Qt view as a two-column table that grows on demand. The matches
 * hold only the finder's indices, and names and groups are looked up through the finder when a
 * cell is asked for. A reset replaces the rows; between resets the shown count only grows, through
 * showUpTo.
 */
#include "FoodMatches.h"

#include <algorithm>

namespace planner {

FoodMatches::FoodMatches(QObject* parent)
    : QAbstractTableModel(parent) {}

void FoodMatches::setFinder(const data::FoodFinder* finder) {
    beginResetModel();
    m_finder = finder;
    // The old matches are indices into the former finder, so they must go with it.
    m_matches = {};
    m_shown = 0;
    endResetModel();
}

void FoodMatches::showMatches(data::FoodFinder::Matches matches) {
    beginResetModel();
    m_matches = std::move(matches);
    m_shown = std::min(m_matches.count(), Batch);
    endResetModel();
}

int FoodMatches::rowOf(int index) {
    // A food that is not among the matches ranks -1, which asks for 0 rows and adds none.
    const int row = m_matches.rankOf(index);
    showUpTo(row + 1);
    return row;
}

void FoodMatches::showUpTo(int rows) {
    rows = std::min(rows, m_matches.count());
    // Qt needs the last inserted row to be no lower than the first, so a request that adds nothing
    // stops here.
    if (rows <= m_shown)
        return;
    beginInsertRows({}, m_shown, rows - 1);
    m_shown = rows;
    endInsertRows();
}

bool FoodMatches::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_shown < m_matches.count();
}

void FoodMatches::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid())
        showUpTo(m_shown + std::max(Batch, m_shown));
}

data::FoodFinder::Food FoodMatches::food(int row) const {
    return m_finder->food(m_matches.at(row));
}

int FoodMatches::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

int FoodMatches::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FoodMatches::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const int found = m_matches.at(index.row());
    if (index.column() == 1)
        return QString::fromStdString(m_finder->groupName(found));
    // A name that cannot be read (the database failing under the list) is shown empty: a
    // box in the midst of painting would come back at every paint.
    try {
        return QString::fromStdString(m_finder->food(found).name);
    } catch (const data::Error&) {
        return {};
    }
}

QVariant FoodMatches::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Food Name") : tr("Food Group");
}

} // namespace planner
