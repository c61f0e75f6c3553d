#include "PlannerTotals.h"

#include "Connection.h"
#include "Diary.h"
#include "Queries.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace data {

namespace {

// While the triggers rest, the rows of the list take rowids above any a planner row had, as
// the trigger Planner_rowid_kept gives them one by one: a placeholder at the highest rowid
// ever given, when no row has it, for the time of the insert.
const char* const BulkOn =
    "UPDATE Planner_bulk SET Active = 1;"
    "UPDATE Planner_rowid SET Placeholder = Last WHERE Last > coalesce((SELECT max(rowid) FROM Planner), 0);"
    "INSERT INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) "
    "SELECT Placeholder, 0, 0, 0, 0 FROM Planner_rowid WHERE Placeholder IS NOT NULL;";
const char* const BulkOff = "DELETE FROM Planner WHERE rowid = (SELECT Placeholder FROM Planner_rowid);"
                            "UPDATE Planner_rowid SET Last = max(Last, coalesce((SELECT max(rowid) FROM "
                            "Planner), 0)), Placeholder = NULL;"
                            "UPDATE Planner_bulk SET Active = 0;";

// Planner_total keeps its magnitudes in units of 2^32 (schema-upgrade-7.sql).
constexpr double MagnitudeUnit = 4294967296.0;

// A sum kept to more digits than a double holds, then handed to Planner_total as the sum
// and the rounding error of that sum, as its compensated summation keeps it.
class LongSum final {
public:
    void add(long double part) {
        const long double sum = m_sum + part;
        m_correction += std::fabs(m_sum) >= std::fabs(part) ? (m_sum - sum) + part : (part - sum) + m_sum;
        m_sum = sum;
    }
    long double value() const { return m_sum + m_correction; }

private:
    long double m_sum = 0;
    long double m_correction = 0;
};

struct Total {
    std::int64_t code = 0;
    std::int64_t pairs = 0;
    std::int64_t known = 0;
    std::int64_t nonzero = 0;
    LongSum sum;
    LongSum size;
};

// The rounded sum and what the rounding left out.
std::pair<double, double> split(long double value) {
    const auto rounded = static_cast<double>(value);
    return {rounded, static_cast<double>(value - rounded)};
}

// The totals of the whole list, pair by pair with the very parts the triggers add and take
// away (NT_VALUE x (CONV_C x Amount), an unknown amount or one that is not a number adding
// 0, as in the triggers), so a row deleted later takes away exactly what was counted for it.
// Summed here rather than by the engine: its GROUP BY would sort every pair of the list, and
// a join would read each amount once per row of its food rather than once.
void setTotalsOfTheList(Connection& connection) {
    struct Amount {
        std::size_t total; // its place in totals
        Value value;
    };
    std::vector<Total> totals;
    std::unordered_map<std::int64_t, std::size_t> totalOfCode;
    std::vector<Amount> amounts;
    std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> amountsOfFood; // first, end
    {
        Statement read = connection.prepare("SELECT FD_C, NT_C, NT_VALUE FROM Nutr_amt "
                                            "WHERE FD_C IN (SELECT FD_C FROM Planner) ORDER BY FD_C, NT_C");
        while (read.step()) {
            const std::int64_t food = read.column(0).toInteger();
            const auto [place, added] = totalOfCode.try_emplace(read.column(1).toInteger(), totals.size());
            if (added)
                totals.emplace_back().code = place->first;
            auto& range = amountsOfFood.try_emplace(food, amounts.size(), amounts.size()).first->second;
            amounts.push_back({place->second, read.column(2)});
            range.second = amounts.size();
        }
    }
    Statement rows = connection.prepare("SELECT FD_C, CONV_C * Amount FROM Planner");
    while (rows.step()) {
        const auto food = amountsOfFood.find(rows.column(0).toInteger());
        if (food == amountsOfFood.end())
            continue;
        const double portions = rows.column(1).toDouble();
        for (std::size_t i = food->second.first; i < food->second.second; ++i) {
            Total& total = totals[amounts[i].total];
            ++total.pairs;
            if (amounts[i].value.isNull())
                continue;
            ++total.known;
            const double part = amounts[i].value.toDouble() * portions;
            if (part != 0 && !std::isnan(part)) {
                ++total.nonzero;
                total.sum.add(part);
                total.size.add(std::fabs(part) / MagnitudeUnit);
            }
        }
    }
    connection.execute("DELETE FROM Planner_total");
    Statement insert = connection.prepare("INSERT INTO Planner_total (NT_C, Pairs, Known, Nonzero, Added, "
                                          "Correction, Size, SizeCorrection, Changed) "
                                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?7)");
    for (const Total& total : totals) {
        if (total.pairs == 0)
            continue;
        const auto [added, correction] = split(total.sum.value());
        const auto [size, sizeCorrection] = split(total.size.value());
        insert.bind(1, Value(total.code));
        insert.bind(2, Value(total.pairs));
        insert.bind(3, Value(total.known));
        insert.bind(4, Value(total.nonzero));
        insert.bind(5, Value(added));
        insert.bind(6, Value(correction));
        insert.bind(7, Value(size));
        insert.bind(8, Value(sizeCorrection));
        insert.step();
        insert.reset();
    }
}

} // namespace

// A delete trigger on the table keeps the engine from emptying it in one step (it would
// visit every row for the trigger, even one that does nothing): the triggers go for the
// moment and come back as they were, all in the caller's transaction. Each keeps something
// beside the rows (the totals, the notes of replaced rows, the meals), which goes with them.
void emptyPlanner(Connection& connection) {
    std::vector<std::string> deleteTriggers;
    {
        Statement stored =
            connection.prepare("SELECT sql FROM sqlite_schema WHERE type = 'trigger' AND "
                               "name IN ('Planner_delete', 'Planner_meal_delete') ORDER BY name");
        while (stored.step())
            deleteTriggers.push_back(stored.column(0).toText());
    }
    connection.execute("DROP TRIGGER IF EXISTS Planner_delete; DROP TRIGGER IF EXISTS Planner_meal_delete; "
                       "DELETE FROM Planner; DELETE FROM Planner_total; DELETE FROM Planner_replaced; "
                       "DELETE FROM Planner_meal;");
    for (const std::string& trigger : deleteTriggers)
        connection.execute(trigger);
}

void clearPlanner(Connection& connection) {
    Transaction transaction(connection);
    // The Diary can take it back.
    Statement rows = prepare(connection, queries::plannerRowCount());
    if (rows.step() && rows.column(0).toInteger() > 0)
        diary::keepStep(connection, "Clear/Delete");
    rows.reset();
    emptyPlanner(connection);
    transaction.commit();
}

void beginPlannerBulkInsert(Connection& connection) {
    connection.execute(BulkOn);
}

void beginPlannerReplace(Connection& connection) {
    connection.execute("UPDATE Planner_bulk SET Active = 1; DELETE FROM Planner; DELETE FROM Planner_total; "
                       "DELETE FROM Planner_replaced;");
    // With the list empty, the placeholder keeps the new rows above every rowid there was.
    connection.execute(BulkOn);
}

void endPlannerBulkInsert(Connection& connection) {
    connection.execute(BulkOff);
    setTotalsOfTheList(connection);
}

} // namespace data
