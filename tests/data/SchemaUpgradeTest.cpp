// A database that the first version made is brought up to the current layout: the rows it
// holds stay, the planner's portions per food are filled from its planner, and a failed
// upgrade leaves the file as it was.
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

const char* const Layout = "SELECT group_concat(type || ' ' || name, ', ') FROM "
                           "(SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' "
                           "ORDER BY type, name)";

std::string plannedFoods() {
    return queryText("nutridex.mde", "SELECT group_concat(FD_C || '=' || Factor, ' ') "
                                     "FROM (SELECT * FROM Planned_food ORDER BY FD_C)");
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
    EXPECT_EQ(queryText("nutridex.mde", Layout), queryText("current.mde", Layout));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(Amount || '/' || FD_C) FROM Planner"),
              plannerBefore);
    EXPECT_EQ(plannedFoods(), "1001=0.142 1003=1.5");

    // The triggers work on the upgraded file as on a new one.
    testing_support::executeSql("nutridex.mde", "DELETE FROM Planner WHERE FD_C = 1001;"
                                                "UPDATE Planner SET Amount = 4 WHERE Amount = 2;");
    EXPECT_EQ(plannedFoods(), "1003=2.5");
}

TEST_F(SchemaUpgradeTest, LeavesADatabaseOfTheCurrentLayoutAsItIs) {
    upgrade();
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (3, 1, 9003, 9);");
    const std::string before = plannedFoods();
    upgrade();
    EXPECT_EQ(plannedFoods(), before);
    EXPECT_EQ(before, "1001=0.142 1003=1.5 9003=3.0");
}

TEST_F(SchemaUpgradeTest, AFailedUpgradeLeavesTheDatabaseAsItWas) {
    // Something of the upgrade's name is there already, so the upgrade fails part way.
    testing_support::executeSql("nutridex.mde", "CREATE TABLE Planned_food (x);");
    const std::string layoutBefore = queryText("nutridex.mde", Layout);
    try {
        upgrade();
        ADD_FAILURE() << "the upgrade did not fail";
    } catch (const data::Error& error) {
        EXPECT_NE(std::string(error.what()).find("Planned_food"), std::string::npos) << error.what();
    }
    EXPECT_EQ(queryText("nutridex.mde", Layout), layoutBefore);
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA user_version"), "0");
}

} // namespace
