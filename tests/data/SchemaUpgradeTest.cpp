// A database that the first version made is brought up to the current layout: the rows it
// holds stay, the planner totals are filled from its planner, and a failed upgrade leaves
// the file as it was.
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "data/SchemaText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

const char* const FirstVersionPlanner = "INSERT INTO Planner VALUES (2, 0.5, 1003, 11), (1, 0.5, 1003, 11), "
                                        "(1, 0.142, 1001, 1);";

// The kept total of each nutrient code, to nine decimals.
std::string plannerTotals() {
    return queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || round(Value, 9), ' ') "
                                     "FROM (SELECT * FROM Planner_total ORDER BY NT_C)");
}

class SchemaUpgradeTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override {
        testing_support::createFirstVersionDatabase("nutridex.mde", testing_support::fixtureSql("small.sql") +
                                                                        FirstVersionPlanner);
    }
    void upgrade() {
        data::Connection connection("nutridex.mde");
        data::upgradeDatabase(connection);
    }
};

TEST_F(SchemaUpgradeTest, GivesAFirstVersionDatabaseTheCurrentLayoutAndKeepsItsRows) {
    const std::string plannerBefore = queryText("nutridex.mde", "SELECT group_concat(Amount || '/' || FD_C) "
                                                                "FROM Planner");
    upgrade();

    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA user_version"), std::to_string(data::SchemaVersion));
    testing_support::createDatabase("current.mde");
    EXPECT_EQ(testing_support::layoutOf("nutridex.mde"), testing_support::layoutOf("current.mde"));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(Amount || '/' || FD_C) FROM Planner"),
              plannerBefore);
    EXPECT_EQ(plannerTotals(), "203=14.8207 208=269.814 269=0.00852 301=3.408 318=354.858");

    // The triggers work on the upgraded file as on a new one.
    testing_support::executeSql("nutridex.mde", "DELETE FROM Planner WHERE FD_C = 1001;"
                                                "UPDATE Planner SET Amount = 4 WHERE Amount = 2;");
    EXPECT_EQ(plannerTotals(), "203=24.5 208=280.0");
}

TEST_F(SchemaUpgradeTest, LeavesADatabaseOfTheCurrentLayoutAsItIs) {
    upgrade();
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (3, 1, 9003, 9);");
    const std::string before = plannerTotals();
    upgrade();
    EXPECT_EQ(plannerTotals(), before);
    EXPECT_EQ(before, "203=18.0907 208=536.814 269=0.00852 301=3.408 318=354.858 401=26.1");
}

TEST_F(SchemaUpgradeTest, AFailedUpgradeLeavesTheDatabaseAsItWas) {
    // Something of the upgrade's name is there already, so the upgrade fails part way.
    testing_support::executeSql("nutridex.mde", "CREATE TABLE Planner_total (x);");
    const std::string layoutBefore = testing_support::layoutOf("nutridex.mde");
    try {
        upgrade();
        ADD_FAILURE() << "the upgrade did not fail";
    } catch (const data::Error& error) {
        EXPECT_NE(std::string(error.what()).find("Planner_total"), std::string::npos) << error.what();
    }
    EXPECT_EQ(testing_support::layoutOf("nutridex.mde"), layoutBefore);
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA user_version"), "0");
}

} // namespace
