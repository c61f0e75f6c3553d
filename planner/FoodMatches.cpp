#include "FoodMatches.h"

namespace planner {

FoodMatches::FoodMatches(QObject* parent)
    : QAbstractTableModel(parent) {}

void FoodMatches::setFinder(const data::FoodFinder* finder) {
    beginResetModel();
    m_finder = finder;
    m_matches = {};
    endResetModel();
}

void FoodMatches::showMatches(data::FoodFinder::Matches matches) {
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

data::FoodFinder::Food FoodMatches::food(int row) const {
    return m_finder->food(m_matches.at(row));
}

int FoodMatches::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_matches.count();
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
