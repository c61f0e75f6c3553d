#pragma once

#include "data/FoodFinder.h"

#include <QAbstractTableModel>

namespace planner {

// The foods a finder found, as a list shows them: the name and the food group of each, in
// the finder's order, ranked and read from the database as far as the list shows them. A
// new search replaces all rows at once.
//
// The list is given the rows a batch at a time, as it scrolls to the last it has (Qt asks
// canFetchMore and fetchMore): a list lays out every row it is given, and for the matches of
// a first letter in a large database that took longer than finding them.
class FoodMatches final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FoodMatches(QObject* parent = nullptr);

    void setFinder(const data::FoodFinder* finder);
    void showMatches(data::FoodFinder::Matches matches);

    // The found food of a row; the row must be one of the list.
    data::FoodFinder::Food food(int row) const;
    // The row of the food at the finder's index, given to the list, or -1.
    int rowOf(int index);
    // Gives the list every match, as End on it needs.
    void showAll() { showUpTo(m_matches.count()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // About ten screens; each batch as many again as the list has, so that scrolling to the
    // last of many matches lays them out a few times only.
    static constexpr int Batch = 256;

    // Gives the list the rows before the row count.
    void showUpTo(int rows);

    const data::FoodFinder* m_finder = nullptr;
    data::FoodFinder::Matches m_matches;
    int m_shown = 0; // the rows the list has
};

} // namespace planner
