#pragma once

#include "data/FoodFinder.h"

#include <QAbstractTableModel>

#include <vector>

namespace planner {

// The foods a finder found, as a list shows them: the name and the food group of each, in
// the finder's order. A new search replaces all rows at once.
class FoodMatches final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FoodMatches(QObject* parent = nullptr);

    void setFinder(const data::FoodFinder* finder);
    void showMatches(std::vector<int> matches);

    // The found food of a row; the row must be one of the list.
    const data::FoodFinder::Food& food(int row) const;
    // The row of a food, or -1.
    int rowOf(std::int64_t code) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const data::FoodFinder* m_finder = nullptr;
    std::vector<int> m_matches;
};

} // namespace planner
