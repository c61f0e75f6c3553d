// The totals window's query gives the totals of the plain join of planner rows and
// amounts: the same rows in the same order, the same values to 12 significant digits,
// and empty where that join gives empty.
#include "planner/PlannerResults.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const char* const PlainJoinTotals =
    "SELECT NUTR_NAM.NT_NM_E AS Nutrient, Sum([NT_VALUE]*([CONV_C]*[Amount])) AS [Value], NUTR_NAM.UNIT\r\n"
    "FROM Planner INNER JOIN (Nutr_amt INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = NUTR_NAM.NT_C) ON Planner.FD_C "
    "= "
    "Nutr_amt.FD_C\r\n"
    "GROUP BY NUTR_NAM.NT_NM_E, NUTR_NAM.UNIT;\r\n";

void expectSameTotals(const char* plannerRows) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    testing_support::executeSql("nutridex.mde", testing_support::fixtureSql("planner-totals.sql"));
    // A second nutrient of an existing name and unit, and one name in two units.
    testing_support::executeSql(
        "nutridex.mde", std::string("DELETE FROM Planner; INSERT INTO NUTR_NAM VALUES (905, 'energy', "
                                    "'KCAL'), (906, 'Protein', 'mg'); INSERT INTO Nutr_amt VALUES "
                                    "(1001, 905, 1.5), (1001, 906, 3.25), (9003, 906, NULL);") +
                            plannerRows);
    data::Connection connection("nutridex.mde");
    data::RecordSet expected(connection, PlainJoinTotals);
    data::RecordSet actual(connection, PlannerResults::TotalsQuery);
    ASSERT_EQ(actual.recordCount(), expected.recordCount()) << plannerRows;
    for (int row = 0; row < expected.recordCount(); ++row) {
        EXPECT_EQ(actual.valueAt(row, 0), expected.valueAt(row, 0)) << row;
        EXPECT_EQ(actual.valueAt(row, 2), expected.valueAt(row, 2)) << row;
        const data::Value& want = expected.valueAt(row, 1);
        const data::Value& got = actual.valueAt(row, 1);
        ASSERT_EQ(got.isNull(), want.isNull()) << expected.valueAt(row, 0).toText();
        if (!want.isNull()) {
            EXPECT_LE(std::abs(got.toDouble() - want.toDouble()),
                      1e-12 * std::max(1.0, std::abs(want.toDouble())))
                << expected.valueAt(row, 0).toText() << ": " << got.toText() << " vs " << want.toText();
        }
    }
}

TEST(TotalsQuery, EqualsThePlainJoinOfPlannerRowsAndAmounts) {
    const char* const planners[] = {
        "",
        "INSERT INTO Planner VALUES (1, 0.142, 1001, 1);",
        // one food twice, a food without amounts, an amount of 0, a null value, no portion
        "INSERT INTO Planner VALUES (2, 0.5, 1003, 11), (2, 0.5, 1003, 11), (1, 0.135, 4001, 4), "
        "(0, 2.27, 1002, 1), (3, 1, 9003, 9), (1.5, 0.3333333, 9001, 9), (7, 0.142, 1001, 1);",
        "INSERT INTO Planner SELECT 1 + FD_C % 5, 0.1 + (FD_C % 7) / 10.0, FD_C, FD_GRP_C FROM Food_nam;",
    };
    for (const char* planner : planners)
        expectSameTotals(planner);
}

} // namespace
