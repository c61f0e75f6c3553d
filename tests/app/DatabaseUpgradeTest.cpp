// At start the program gives a first-version database the current layout; a failure is
// reported, and a missing database is left to the windows.
#include "app/DatabaseUpgrade.h"
#include "data/SchemaText.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using testing_support::queryText;

// Binary and whole, so that "left as it is" can be checked to the byte.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The messages name the database by its full path, while the tests use names relative to the
// working folder. Call it only once the fixture's folder is in place.
QString absolutePathOf(const char* file) {
    return QString::fromStdString(std::filesystem::absolute(file).string());
}

// The working folder is declared first, so it is set up before the scripted dialogs and outlives
// them.
class DatabaseUpgradeTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    testing_support::ScriptedDialogs dialogs;
};

TEST_F(DatabaseUpgradeTest, UpgradesAFirstVersionDatabaseWithoutAWord) {
    // The planner row takes amount 2 at factor 0.5, a product of 1, so the totals expected below
    // are the food's values per 100 g unscaled: 9.8 for nutrient 203 and 112 for 208.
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
    // The old database already has a table of the name the upgrade needs, with other columns. That
    // makes the upgrade fail inside SQL, and the reported text must carry the name through to the
    // user.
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
    // SQLite normally creates a missing file when it opens one, so this makes sure that the check
    // at the start leaves no empty database behind.
    EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
}

TEST_F(DatabaseUpgradeTest, SaysHowManyPlannerItemsItRemovedAndWhy) {
    // SQLite reads 1e999 as infinity, being beyond the range of a double. One row has an infinite
    // amount and another a negative infinite portion, so two are removed; the finite one, 2 of
    // food 1003, has to stay.
    testing_support::createFirstVersionDatabase("nutridex.mde",
                                                testing_support::fixtureSql("small.sql") +
                                                    "INSERT INTO Planner VALUES (1e999, 0.142, 1001, 1), "
                                                    "(2, 0.5, 1003, 11), (1, -1e999, 1003, 11);");
    upgradeDatabaseAtStart();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(
        dialogs.last().text,
        QStringLiteral("The database was brought up to date. 2 planner items were removed: their amounts "
                       "or portions were not finite numbers, so they made every total of the planner "
                       "fail."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(Amount || '/' || FD_C) FROM Planner"),
              "2.0/1003");
}

TEST_F(DatabaseUpgradeTest, RefusesAFileThatIsNoNutridexDatabaseAndLeavesItAsItIs) {
    const QString notOurs =
        QStringLiteral("'%1' is not a Nutridex database.").arg(absolutePathOf("nutridex.mde"));
    // Another program's database.
    const std::string other = [] {
        // Closed before its bytes are read, so that the file is complete on disk.
        sqlite3* db = nullptr;
        sqlite3_open("other.db", &db);
        sqlite3_exec(db, "CREATE TABLE Notes (Text TEXT); INSERT INTO Notes VALUES ('x');", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        return bytesOf("other.db");
    }();
    // Were it empty, the third case below would only repeat the first.
    ASSERT_GT(other.size(), 0u);
    // Three ways to be foreign: a zero-length file, which SQLite would accept as an empty
    // database; 5000 bytes without a database header; and a sound database whose tables belong to
    // another program. Only the last needs a look at the tables to be refused.
    for (const std::string& contents : {std::string(), std::string(5000, 'x'), other}) {
        std::ofstream("nutridex.mde", std::ios::binary | std::ios::trunc) << contents;
        dialogs.clear();
        upgradeDatabaseAtStart();
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.last().text, notOurs);
        EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
        EXPECT_EQ(bytesOf("nutridex.mde"), contents);
    }
}

TEST_F(DatabaseUpgradeTest, RefusesANewerLayoutNamingBothVersions) {
    testing_support::createSmallDatabase();
    // Only the version number is raised and the tables stay valid, so the refusal can rest on
    // nothing but the number.
    testing_support::executeSql("nutridex.mde", "PRAGMA user_version = 99");
    const std::string before = bytesOf("nutridex.mde");
    upgradeDatabaseAtStart();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(
        dialogs.last().text,
        QStringLiteral("The database '%1' has layout version 99, newer than this program knows (version "
                       "%2). It is left as it is; use the newer program that wrote it.")
            .arg(absolutePathOf("nutridex.mde"))
            .arg(data::SchemaVersion));
    // Compared as bytes, since even a rewritten version number would change the file.
    EXPECT_EQ(bytesOf("nutridex.mde"), before);
}

} // namespace
