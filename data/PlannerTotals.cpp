#include "PlannerTotals.h"

#include "Connection.h"

namespace data {

namespace {

const char* const BulkOn = "UPDATE Planner_bulk SET Active = 1;";
const char* const BulkOff = "UPDATE Planner_bulk SET Active = 0;";

// Each food's rows are summed first, so the amounts are read once per planned food,
// however many rows plan it.
const char* const TotalsOfTheList = "DELETE FROM Planner_total;"
                                    "INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction) "
                                    "SELECT Nutr_amt.NT_C, sum(Food.Rows), sum(CASE WHEN Nutr_amt.NT_VALUE "
                                    "IS NULL THEN 0 ELSE Food.Rows END), "
                                    "coalesce(sum(Nutr_amt.NT_VALUE * Food.Portions), 0), 0 "
                                    "FROM (SELECT FD_C, count(*) AS Rows, sum(CONV_C * Amount) AS Portions "
                                    "FROM Planner GROUP BY FD_C) AS Food "
                                    "INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Food.FD_C "
                                    "GROUP BY Nutr_amt.NT_C;";

} // namespace

// A delete trigger on the table keeps the engine from emptying it in one step (it would
// visit every row for the trigger, even one that does nothing): the trigger goes for the
// moment and comes back as it was, all in the one transaction.
void clearPlanner(Connection& connection) {
    Transaction transaction(connection);
    std::string deleteTrigger;
    {
        Statement stored = connection.prepare(
            "SELECT sql FROM sqlite_schema WHERE type = 'trigger' AND name = 'Planner_delete'");
        if (stored.step())
            deleteTrigger = stored.column(0).toText();
    }
    connection.execute(
        "DROP TRIGGER IF EXISTS Planner_delete; DELETE FROM Planner; DELETE FROM Planner_total;");
    if (!deleteTrigger.empty())
        connection.execute(deleteTrigger);
    transaction.commit();
}

void beginPlannerBulkInsert(Connection& connection) {
    connection.execute(BulkOn);
}

void endPlannerBulkInsert(Connection& connection) {
    connection.execute(std::string(TotalsOfTheList) + BulkOff);
}

} // namespace data
