#include "FoodMatches.h"

namespace planner {

FoodMatches::FoodMatches(QObject* parent)
    : QAbstractTableModel(parent) {}

void FoodMatches::setFinder(const data::FoodFinder* finder) {
    beginResetModel();
    m_finder = finder;
    m_matches.clear();
    endResetModel();
}

void FoodMatches::showMatches(std::vector<int> matches) {
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

const data::FoodFinder::Food& FoodMatches::food(int row) const {
    return m_finder->food(m_matches.at(static_cast<std::size_t>(row)));
}

int FoodMatches::rowOf(std::int64_t code) const {
    for (std::size_t row = 0; row < m_matches.size(); ++row)
        if (m_finder->food(m_matches[row]).code == code)
            return static_cast<int>(row);
    return -1;
}

int FoodMatches::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_matches.size());
}

int FoodMatches::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FoodMatches::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const data::FoodFinder::Food& found = food(index.row());
    return QString::fromStdString(index.column() == 0 ? found.name : found.groupName);
}

QVariant FoodMatches::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Food Name") : tr("Food Group");
}

} // namespace planner
