// The totals window's query gives the totals of the plain join of planner rows and
// amounts: the same rows in the same order, the same values to 12 significant digits,
// and empty where that join gives empty.
#include "data/Connection.h"
#include "data/PlannerTotals.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const char* const PlainJoinTotals =
    "SELECT NUTR_NAM.NT_NM_E AS Nutrient, Sum([NT_VALUE]*([CONV_C]*[Amount])) AS [Value], NUTR_NAM.UNIT\r\n"
    "FROM Planner INNER JOIN (Nutr_amt INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = NUTR_NAM.NT_C) ON Planner.FD_C "
    "= "
    "Nutr_amt.FD_C\r\n"
    "GROUP BY NUTR_NAM.NT_NM_E, NUTR_NAM.UNIT;\r\n";

// The small database with a second nutrient of an existing name and unit, one name in
// two units, a null amount, and 3,000 more foods with a few amounts each: enough for a
// planner of thousands of foods.
void createTotalsDatabase() {
    testing_support::createSmallDatabase();
    testing_support::executeSql("nutridex.mde", testing_support::fixtureSql("planner-totals.sql"));
    testing_support::executeSql(
        "nutridex.mde",
        "DELETE FROM Planner; INSERT INTO NUTR_NAM VALUES (905, 'energy', 'KCAL'), (906, 'Protein', 'mg');"
        "INSERT INTO Nutr_amt VALUES (1001, 905, 1.5), (1001, 906, 3.25), (9003, 906, NULL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO Food_nam SELECT 50000 + i, 'Food ' || i, 1 FROM n;"
        "INSERT INTO Nutr_amt SELECT FD_C, NT_C, CASE WHEN (FD_C + NT_C) % 11 = 0 THEN NULL "
        "ELSE ((FD_C * NT_C) % 997) / 7.0 END FROM Food_nam, NUTR_NAM WHERE FD_C > 50000 AND "
        "(FD_C + NT_C) % 3 <> 0;");
}

void expectSameTotals(const std::string& change) {
    testing_support::executeSql("nutridex.mde", change);
    data::Connection connection("nutridex.mde");
    data::RecordSet expected(connection, PlainJoinTotals);
    data::RecordSet actual(connection, data::queries::plannerTotals().sql);
    ASSERT_EQ(actual.recordCount(), expected.recordCount()) << change;
    for (int row = 0; row < expected.recordCount(); ++row) {
        EXPECT_EQ(actual.valueAt(row, 0), expected.valueAt(row, 0)) << row;
        EXPECT_EQ(actual.valueAt(row, 2), expected.valueAt(row, 2)) << row;
        const data::Value& want = expected.valueAt(row, 1);
        const data::Value& got = actual.valueAt(row, 1);
        ASSERT_EQ(got.isNull(), want.isNull()) << expected.valueAt(row, 0).toText();
        if (!want.isNull()) {
            EXPECT_LE(std::abs(got.toDouble() - want.toDouble()),
                      1e-12 * std::max(1.0, std::abs(want.toDouble())))
                << change << "\n"
                << expected.valueAt(row, 0).toText() << ": " << got.toText() << " vs " << want.toText();
        }
    }
}

class TotalsQuery : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { createTotalsDatabase(); }
};

TEST_F(TotalsQuery, EqualsThePlainJoinOfPlannerRowsAndAmounts) {
    const char* const planners[] = {
        "",
        "INSERT INTO Planner VALUES (1, 0.142, 1001, 1);",
        // one food twice, a food without amounts, an amount of 0, a null value, no portion
        "INSERT INTO Planner VALUES (2, 0.5, 1003, 11), (2, 0.5, 1003, 11), (1, 0.135, 4001, 4), "
        "(0, 2.27, 1002, 1), (3, 1, 9003, 9), (1.5, 0.3333333, 9001, 9), (7, 0.142, 1001, 1);",
        "INSERT INTO Planner SELECT 1 + FD_C % 5, 0.1 + (FD_C % 7) / 10.0, FD_C, FD_GRP_C FROM Food_nam "
        "WHERE FD_C < 50000;",
        // thousands of planned foods, some of them twice
        "INSERT INTO Planner SELECT 1 + FD_C % 5, 0.1 + (FD_C % 7) / 10.0, FD_C, FD_GRP_C FROM Food_nam;"
        "INSERT INTO Planner SELECT 2, 0.25, FD_C, FD_GRP_C FROM Food_nam WHERE FD_C % 4 = 0;",
    };
    for (const char* planner : planners)
        expectSameTotals(std::string("DELETE FROM Planner;") + planner);
}

TEST_F(TotalsQuery, FollowsEveryChangeOfThePlanner) {
    // From thousands of planned foods down to a few, by changes of single rows and of many.
    const char* const changes[] = {
        "INSERT INTO Planner SELECT 1 + FD_C % 5, 0.1 + (FD_C % 7) / 10.0, FD_C, FD_GRP_C FROM Food_nam;"
        "INSERT INTO Planner VALUES (3, 0.5, 1003, 11);",
        "UPDATE Planner SET Amount = 4.5 WHERE FD_C % 10 = 3;",
        "UPDATE Planner SET CONV_C = 2.27, FD_C = 1002 WHERE FD_C = 1003 AND Amount = 3;",
        "DELETE FROM Planner WHERE FD_C % 2 = 0;",
        "DELETE FROM Planner WHERE FD_C > 50500;",
        "DELETE FROM Planner WHERE rowid = (SELECT min(rowid) FROM Planner WHERE FD_C = 1003);",
        "DELETE FROM Planner WHERE FD_C > 50000;",
    };
    for (const char* change : changes)
        expectSameTotals(change);
}

TEST_F(TotalsQuery, FollowsEveryChangeOfTheAmountsOfPlannedFoods) {
    expectSameTotals("INSERT INTO Planner VALUES (2, 0.142, 1001, 1), (1, 0.142, 1001, 1), (3, 1, 9003, 9), "
                     "(1, 0.5, 50003, 1);");
    const char* const changes[] = {
        "UPDATE Nutr_amt SET NT_VALUE = NT_VALUE * 2 WHERE FD_C = 1001;",
        "UPDATE Nutr_amt SET NT_VALUE = NULL WHERE FD_C = 1001 AND NT_C = 208;",
        "UPDATE Nutr_amt SET NT_VALUE = 7 WHERE FD_C = 9003 AND NT_VALUE IS NULL;",
        "INSERT INTO Nutr_amt VALUES (9003, 301, 5);",
        "UPDATE Nutr_amt SET NT_C = 905 WHERE FD_C = 9003 AND NT_C = 301;",
        "UPDATE Nutr_amt SET FD_C = 1001 WHERE FD_C = 50003 AND NT_C = 401;",
        "DELETE FROM Nutr_amt WHERE FD_C = 1001 AND NT_C = 203;",
        "DELETE FROM Nutr_amt WHERE FD_C > 50000;",
    };
    for (const char* change : changes)
        expectSameTotals(change);
}

TEST_F(TotalsQuery, KeepsTheSmallPortionsLeftAfterLargeOnesOfTheSameFoodGo) {
    expectSameTotals("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                     "INSERT INTO Planner SELECT i * i, 0.142, 1001, 1 FROM n;"
                     "DELETE FROM Planner WHERE Amount > 4;");
    EXPECT_EQ(testing_support::queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "2");
}

TEST_F(TotalsQuery, ChangesOfTheWholeListSetTheTotalsOfItsRows) {
    {
        // Thousands of foods, some twice, as the importer carries a list over.
        data::Connection connection("nutridex.mde");
        data::Transaction transaction(connection);
        data::beginPlannerBulkInsert(connection);
        connection.execute(
            "INSERT INTO Planner SELECT 1 + FD_C % 5, 0.1 + (FD_C % 7) / 10.0, FD_C, FD_GRP_C FROM Food_nam;"
            "INSERT INTO Planner SELECT 2, 0.25, FD_C, FD_GRP_C FROM Food_nam WHERE FD_C % 4 = 0;"
            "INSERT INTO Planner VALUES (0, 2.27, 1002, 1), (3, 1, 9003, 9);");
        data::endPlannerBulkInsert(connection);
        transaction.commit();
    }
    expectSameTotals("");
    // Afterwards the rows are counted one by one again.
    expectSameTotals(
        "DELETE FROM Planner WHERE FD_C % 2 = 0; INSERT INTO Planner VALUES (3, 0.5, 1003, 11);");
    {
        data::Connection connection("nutridex.mde");
        data::clearPlanner(connection);
    }
    expectSameTotals("");
    EXPECT_EQ(testing_support::queryText("nutridex.mde", "SELECT count(*) FROM Planner_total"), "0");
    expectSameTotals("INSERT INTO Planner VALUES (1, 0.142, 1001, 1), (2, 0.142, 1001, 1);");
    expectSameTotals("DELETE FROM Planner WHERE rowid = (SELECT min(rowid) FROM Planner);");
}

} // namespace
