// A database that the first version made is brought up to the current layout: the rows it
// holds stay, the planner totals are filled from its planner, and a failed upgrade leaves
// the file as it was.
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "data/SchemaText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using testing_support::queryText;

const char* const FirstVersionPlanner = "INSERT INTO Planner VALUES (2, 0.5, 1003, 11), (1, 0.5, 1003, 11), "
                                        "(1, 0.142, 1001, 1);";

// The kept total of each nutrient code, to nine decimals.
std::string plannerTotals(const std::filesystem::path& file = "nutridex.mde") {
    return queryText(file, "SELECT group_concat(NT_C || '=' || round(Value, 9), ' ') "
                           "FROM (SELECT * FROM Planner_total ORDER BY NT_C)");
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SchemaUpgradeTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override {
        testing_support::createFirstVersionDatabase("nutridex.mde", testing_support::fixtureSql("small.sql") +
                                                                        FirstVersionPlanner);
    }
    static void upgrade(const std::filesystem::path& file = "nutridex.mde") {
        data::Connection connection(file.string());
        data::upgradeDatabase(connection);
    }
};

TEST_F(SchemaUpgradeTest, TheCurrentLayoutFileIsTheLayoutOfANewDatabase) {
    testing_support::createDatabase("current.mde");
    testing_support::createDatabaseFromSql("described.mde",
                                           testing_support::sourceText("data/schema-current.sql"));
    EXPECT_EQ(testing_support::layoutOf("described.mde"), testing_support::layoutOf("current.mde"))
        << "data/schema-current.sql differs from the layout of a new database";
    EXPECT_EQ(queryText("described.mde", "PRAGMA user_version"), std::to_string(data::SchemaVersion));
}

// From each earlier version, with planner rows that version's triggers counted.
TEST_F(SchemaUpgradeTest, EveryEarlierVersionUpgradesToTheLayoutAndTotalsOfANewDatabase) {
    testing_support::createDatabase("current.mde",
                                    testing_support::fixtureSql("small.sql") + FirstVersionPlanner);
    const std::string totals = plannerTotals("current.mde");
    ASSERT_EQ(totals, "203=14.8207 208=269.814 269=0.00852 301=3.408 318=354.858");
    for (int version = 0; version < data::SchemaVersion; ++version) {
        SCOPED_TRACE("from version " + std::to_string(version));
        const std::string file = "version-" + std::to_string(version) + ".mde";
        testing_support::createDatabaseOfVersion(
            file, version, testing_support::fixtureSql("small.sql") + FirstVersionPlanner);
        upgrade(file);
        EXPECT_EQ(queryText(file, "PRAGMA user_version"), std::to_string(data::SchemaVersion));
        EXPECT_EQ(testing_support::layoutOf(file), testing_support::layoutOf("current.mde"));
        EXPECT_EQ(plannerTotals(file), totals);
        EXPECT_EQ(queryText(file, "SELECT group_concat(Amount || '/' || FD_C) FROM Planner"),
                  "2.0/1003,1.0/1003,1.0/1001");
    }
}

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

// The diary's tables are made again with their rows. The items of an undo step are
// numbered again in their order; two at one position (as the shell could write them) both stay.
TEST_F(SchemaUpgradeTest, KeepsTheDiaryAndTheItemsOfEachUndoStepInTheirOrder) {
    testing_support::createDatabaseOfVersion(
        "version-13.mde", 13,
        testing_support::fixtureSql("small.sql") +
            "INSERT INTO Setting VALUES ('Diary meal', 2);"
            "INSERT INTO Planner VALUES (2, 0.5, 1003, 11);"
            "INSERT INTO Diary_item VALUES (6, '2026-12-13', 3, 1, 1.5, 0.142, 1001, 1);"
            "INSERT INTO Diary_step VALUES (4, '2026-12-14', 'Remove'), (5, '2026-12-15', 'Add');"
            "INSERT INTO Diary_step_item VALUES (4, 1, 2, 1, 0.142, 1001, 1), (4, 2, 2, 2, 0.5, 1003, 11),"
            " (4, 4, 1, 1, 1, 9003, 9), (5, 3, 7, 3, 0.5, 1003, 11);");
    upgrade("version-13.mde");
    EXPECT_EQ(queryText("version-13.mde",
                        "SELECT group_concat(Step || '/' || Position || '/' || FD_C || '/' || "
                        "Meal, ' ') FROM (SELECT * FROM Diary_step_item ORDER BY Step, Position)"),
              "4/1/9003/4 4/2/1001/1 4/3/1003/2 5/1/1003/3");
    EXPECT_EQ(queryText("version-13.mde", "SELECT Meal FROM Planner_meal"), "2");
    EXPECT_EQ(queryText("version-13.mde",
                        "SELECT Id || '/' || Day || '/' || Meal || '/' || Amount FROM Diary_item"),
              "6/2026-12-13/3/1.5");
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

// The upgrades a file lacks run as one: a failure of a later one takes back the earlier ones
// too, and the file keeps its old version, byte for byte.
TEST_F(SchemaUpgradeTest, AFailureOfALaterUpgradeLeavesTheFileAtItsOldVersionUntouched) {
    // The name of a table of a later upgrade than the first is taken already.
    testing_support::executeSql("nutridex.mde", "CREATE TABLE Planner_bulk (x);");
    const std::string before = bytesOf("nutridex.mde");
    try {
        upgrade();
        ADD_FAILURE() << "the upgrade did not fail";
    } catch (const data::Error& error) {
        EXPECT_NE(std::string(error.what()).find("Planner_bulk"), std::string::npos) << error.what();
    }
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA user_version"), "0");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM sqlite_schema WHERE name = 'Planner_total'"),
              "0");
    EXPECT_TRUE(bytesOf("nutridex.mde") == before) << "the file changed";
}

} // namespace
