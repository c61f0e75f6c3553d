// The planner holds finite numbers only: the store refuses anything else, an amount whose
// totals would overflow is refused with a message about the amount, and a database that an
// earlier version let take such a row is repaired by the layout upgrade.
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "data/SchemaText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

// Joins the rows in rowid order, so a test sees both which rows are left and their insertion
// order. A row reads amount/factor/food code, as in "2.0/0.142/1001"; the group code is left out.
// An empty planner gives "".
std::string plannerRows() {
    return queryText("nutridex.mde", "SELECT group_concat(Amount || '/' || CONV_C || '/' || FD_C, ' ') "
                                     "FROM (SELECT * FROM Planner ORDER BY rowid)");
}

// Values are rounded to six places so that the noise of binary fractions cannot break a comparison
// of text.
std::string plannerTotals() {
    return queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || round(Value, 6), ' ') "
                                     "FROM (SELECT * FROM Planner_total ORDER BY NT_C)");
}

// The description of the failure of sql, or "" when it runs.
std::string failureOf(const std::string& sql) {
    // A connection of its own for each call, so the checks that follow read the file and not the
    // state of an open connection.
    data::Connection connection("nutridex.mde");
    try {
        connection.execute(sql);
    } catch (const data::Error& error) {
        return error.what();
    }
    return {};
}

// The tests name their databases by relative path, so the work directory has to exist before a
// test body creates one.
class FiniteAmountsTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
};

TEST_F(FiniteAmountsTest, TheStoreRefusesWhatIsNotAFiniteNumberInEveryNumericColumn) {
    testing_support::createSmallDatabase();
    struct Case {
        const char* insert;
        const char* column;
    };
    // SQLite reads 1e999 as infinity, being past the largest double of about 1.8e308. A case has
    // one infinite column and ordinary values elsewhere, so the message can name that column
    // alone.
    const Case cases[] = {
        {"INSERT INTO Planner VALUES (1e999, 0.142, 1001, 1)", "Amount"},
        {"INSERT INTO Planner VALUES (-1e999, 0.142, 1001, 1)", "Amount"},
        {"INSERT INTO Planner VALUES (1, 1e999, 1001, 1)", "CONV_C"},
        {"INSERT INTO Planner VALUES (1, 0.142, 1e999, 1)", "FD_C"},
        {"INSERT INTO Planner VALUES (1, 0.142, 1001, 1e999)", "FD_GRP_C"},
        {"INSERT INTO SelectN VALUES (1e999)", "NT_C"},
    };
    for (const Case& c : cases) {
        const std::string failure = failureOf(c.insert);
        // An insert that succeeds fails here too: its description is "", which holds no column
        // name.
        EXPECT_NE(failure.find(c.column), std::string::npos) << c.insert << ": " << failure;
    }
    EXPECT_EQ(plannerRows(), "");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_total"), "0");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM SelectN"), "0");
}

TEST_F(FiniteAmountsTest, AnAmountWhoseTotalsOverflowIsRefusedAndThePlannerGoesOn) {
    testing_support::createSmallDatabase();
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (2, 0.142, 1001, 1)");
    // Taken before the refused inserts, to show below that a refusal leaves the totals as they
    // were.
    const std::string totals = plannerTotals();
    // Each factor is finite; the product of amount, factor and a nutrient value, or the sum of
    // two such products, is not.
    for (const char* insert : {"INSERT INTO Planner VALUES (1e300, 1e10, 1001, 1)",
                               "INSERT INTO Planner VALUES (1e306, 1, 1001, 1), (1e306, 1, 1001, 1)"}) {
        // In the first insert 1e300 times 1e10 is already 1e310, beyond a double, though both
        // columns pass a check for finite values. The second has two rows in one statement, and
        // neither may stay behind.
        const std::string failure = failureOf(insert);
        EXPECT_EQ(failure, "The amount is too large: the nutrient totals of the planner would no longer be "
                           "numbers.")
            << insert;
    }
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001");
    EXPECT_EQ(plannerTotals(), totals);
    // The planner still takes both kinds of change after a refusal: the new row goes in, then the
    // old one with amount 2 goes out.
    EXPECT_EQ(
        failureOf("INSERT INTO Planner VALUES (1, 0.142, 1001, 1); DELETE FROM Planner WHERE Amount = 2"),
        "");
    EXPECT_EQ(plannerRows(), "1.0/0.142/1001");
}

// The amount 1e999 typed into an empty planner by the version before the checks: from then on
// every change of the planner failed.
void createPoisonedDatabase() {
    testing_support::createFirstVersionDatabase("nutridex.mde", testing_support::fixtureSql("small.sql"));
    // The infinite amount has to go in under layout 1, which still accepts it, so the upgrade step
    // and the version stamp come before the insert.
    testing_support::executeSql("nutridex.mde", std::string(data::upgradeSql(1)) +
                                                    "PRAGMA user_version = 1;"
                                                    "INSERT INTO Planner VALUES (1e999, 0.142, 1001, 1);");
}

data::UpgradeOutcome upgrade() {
    data::Connection connection("nutridex.mde");
    return data::upgradeDatabase(connection);
}

TEST_F(FiniteAmountsTest, TheUpgradeRemovesTheRowThatBrokeThePlannerAndThePlannerWorksAgain) {
    createPoisonedDatabase();
    // Proves that the file is broken before the repair is judged. SQLite turns a NaN, as from
    // infinity minus infinity, into NULL, which the NOT NULL column refuses.
    ASSERT_EQ(failureOf("INSERT INTO Planner VALUES (1, 0.142, 1001, 1)"),
              "NOT NULL constraint failed: Planner_total.Correction");

    EXPECT_EQ(upgrade().removedPlannerRows, 1);
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA user_version"), std::to_string(data::SchemaVersion));
    EXPECT_EQ(plannerRows(), "");
    EXPECT_EQ(plannerTotals(), "");
    testing_support::createDatabase("current.mde");
    // A repaired file must end with the same layout as a new one, or the two would behave
    // differently from here on.
    EXPECT_EQ(testing_support::layoutOf("nutridex.mde"), testing_support::layoutOf("current.mde"));
    EXPECT_NE(failureOf("INSERT INTO Planner VALUES (1e999, 0.142, 1001, 1)").find("Amount"),
              std::string::npos);

    // Add, delete one, delete all.
    EXPECT_EQ(failureOf("INSERT INTO Planner VALUES (2, 0.142, 1001, 1), (1.5, 0.5, 1003, 11), "
                        "(1, 1.82, 9001, 9)"),
              "");
    EXPECT_EQ(failureOf("DELETE FROM Planner WHERE FD_C = 1001"), "");
    EXPECT_EQ(plannerRows(), "1.5/0.5/1003 1.0/1.82/9001");
    // Nutrients 301 and 318 have no entry, though the next test shows both while food 1001 is
    // planned: a total goes with the last food that gave it.
    EXPECT_EQ(plannerTotals(), "203=7.8232 208=178.64 269=18.9098 401=8.372");
    EXPECT_EQ(failureOf("DELETE FROM Planner"), "");
    EXPECT_EQ(plannerRows(), "");
    EXPECT_EQ(plannerTotals(), "");
}

TEST_F(FiniteAmountsTest, AFirstVersionDatabaseKeepsItsFiniteRowsInTheirOrder) {
    // The rows go in before any upgrade. Two must go: the infinite amount, and the factor 1e308,
    // which is finite but overflows once multiplied by a nutrient value of 2. The other row of
    // food 1003 stays, so rows are judged singly and not by food.
    testing_support::createFirstVersionDatabase("nutridex.mde",
                                                testing_support::fixtureSql("small.sql") +
                                                    "INSERT INTO Planner VALUES (2, 0.142, 1001, 1), "
                                                    "(1e999, 0.142, 1001, 1), (1.5, 0.5, 1003, 11), "
                                                    "(1, 1e308, 1003, 11), (3, 1.82, 9001, 9);");
    EXPECT_EQ(upgrade().removedPlannerRows, 2);
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001 1.5/0.5/1003 3.0/1.82/9001");
    // The totals count the kept rows only. Nutrient 401 is 25.116, three times the 8.372 above,
    // because the amount of food 9001 is 3 here and 1 there.
    EXPECT_EQ(plannerTotals(), "203=9.011 208=571.548 269=56.74644 301=6.816 318=709.716 401=25.116");
}

} // namespace
