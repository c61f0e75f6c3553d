// At start the program gives a first-version database the current layout; a failure is
// reported, and a missing database is left to the windows.
#include "app/DatabaseUpgrade.h"
#include "data/SchemaText.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::queryText;

class DatabaseUpgradeTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    testing_support::ScriptedDialogs dialogs;
};

TEST_F(DatabaseUpgradeTest, UpgradesAFirstVersionDatabaseWithoutAWord) {
    testing_support::createFirstVersionDatabase("nutridex.mde",
                                                testing_support::fixtureSql("small.sql") +
                                                    "INSERT INTO Planner VALUES (2, 0.5, 1003, 11);");
    upgradeDatabaseAtStart();
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA user_version"), std::to_string(data::SchemaVersion));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || Value, ' ') FROM Planner_total"),
              "203=9.8 208=112.0");
}

TEST_F(DatabaseUpgradeTest, ReportsAnUpgradeThatFails) {
    testing_support::createFirstVersionDatabase("nutridex.mde", "CREATE TABLE Planner_total (x);");
    upgradeDatabaseAtStart();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(
        dialogs.last().text.startsWith(QStringLiteral("The database could not be brought up to date: ")))
        << dialogs.last().text.toStdString();
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("Planner_total")))
        << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST_F(DatabaseUpgradeTest, LeavesAMissingDatabaseToTheWindows) {
    upgradeDatabaseAtStart();
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
}

} // namespace
