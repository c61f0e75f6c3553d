#pragma once

#include "data/FoodFinder.h"

#include <QAbstractTableModel>

namespace planner {

// The foods a finder found, as a list shows them: the name and the food group of each, in
// the finder's order, ranked and read from the database as far as the list shows them. A
// new search replaces all rows at once.
class FoodMatches final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FoodMatches(QObject* parent = nullptr);

    void setFinder(const data::FoodFinder* finder);
    void showMatches(data::FoodFinder::Matches matches);

    // The found food of a row; the row must be one of the list.
    data::FoodFinder::Food food(int row) const;
    // The row of the food at the finder's index, or -1.
    int rowOf(int index) const { return m_matches.rankOf(index); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const data::FoodFinder* m_finder = nullptr;
    data::FoodFinder::Matches m_matches;
};

} // namespace planner
