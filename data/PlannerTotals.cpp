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

void clearPlanner(Connection& connection) {
    Transaction transaction(connection);
    connection.execute(std::string(BulkOn) + "DELETE FROM Planner; DELETE FROM Planner_total;" + BulkOff);
    transaction.commit();
}

void beginPlannerBulkInsert(Connection& connection) {
    connection.execute(BulkOn);
}

void endPlannerBulkInsert(Connection& connection) {
    connection.execute(std::string(TotalsOfTheList) + BulkOff);
}

} // namespace data
