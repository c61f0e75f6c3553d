#include "data/Connection.h"
#include "data/DataControl.h"
#include "data/Error.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

std::string openError(const char* setting) {
    try {
        data::Connection connection(setting);
    } catch (const data::Error& error) {
        return error.what();
    }
    return "opened";
}

TEST(Connection, MissingFileFailsNamingItAndCreatesNothing) {
    testing_support::ScopedWorkDir dir;
    const std::string message = openError(data::settings::ListConnection);
    EXPECT_NE(message.find("nutridex.mde"), std::string::npos) << message;
    EXPECT_NE(message.find("Could not find file"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
}

TEST(Connection, FileThatIsNoDatabaseFailsNamingIt) {
    testing_support::ScopedWorkDir dir;
    std::ofstream("nutridex.mde") << "this is not a database, just some text that is long enough";
    const std::string message = openError("nutridex.mde");
    EXPECT_NE(message.find("nutridex.mde"), std::string::npos) << message;
    std::filesystem::create_directory("folder.mde");
    EXPECT_NE(openError("folder.mde").find("folder"), std::string::npos);
}

TEST(Connection, SettingsNameTheFileInTheWorkingDirectory) {
    EXPECT_EQ(data::databaseFileOf(data::settings::PlannerConnection), "nutridex.mde");
    EXPECT_EQ(data::databaseFileOf(data::settings::ListConnection), "nutridex.mde");
    EXPECT_EQ(data::databaseFileOf("nutridex.mde"), "nutridex.mde");
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    data::Connection connection(data::settings::PlannerConnection);
    EXPECT_EQ(testing_support::queryText("nutridex.mde", "PRAGMA journal_mode"), "delete");
}

std::string firstName(data::Connection& connection) {
    data::Statement statement = connection.prepare("SELECT min(FD_NM_E) FROM Food_nam");
    statement.step();
    return statement.column(0).toText();
}

TEST(Connection, SharedOneFollowsTheFileItsSettingNames) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    const auto first = data::sharedConnection(data::settings::ListConnection);
    EXPECT_EQ(data::sharedConnection(data::settings::PlannerConnection), first);
    const std::string before = firstName(*first);

    // An import replaces the file: the windows opened after it read the new one.
    std::filesystem::copy_file("nutridex.mde", "replacement.mde");
    testing_support::executeSql("replacement.mde", "UPDATE Food_nam SET FD_NM_E = 'AAA, replaced'");
    std::filesystem::rename("replacement.mde", "nutridex.mde");
    const auto afterImport = data::sharedConnection(data::settings::ListConnection);
    EXPECT_NE(afterImport, first);
    EXPECT_EQ(firstName(*afterImport), "AAA, replaced");
    EXPECT_EQ(firstName(*first), before); // a window open on the old file keeps it

    // Another working folder is another file.
    {
        testing_support::ScopedWorkDir other;
        testing_support::createSmallDatabase();
        EXPECT_NE(data::sharedConnection(data::settings::ListConnection), afterImport);
    }
    EXPECT_NE(data::sharedConnection(data::settings::ListConnection), afterImport);

    const auto kept = data::sharedConnection(data::settings::ListConnection);
    data::closeSharedConnection();
    EXPECT_NE(data::sharedConnection(data::settings::ListConnection), kept);
    data::closeSharedConnection();
}

TEST(Connection, BadQueryDescribesItself) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    data::Connection connection("nutridex.mde");
    try {
        connection.prepare("SELECT * FROM Nowhere");
        FAIL();
    } catch (const data::Error& error) {
        EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos);
    }
}

// A text run again runs its statements again, in turn, each seeing what those before it
// did: a table one of them makes, and the rows of the last run.
TEST(Connection, ATextRunAgainRunsItsStatementsInTurnUpToTheFirstThatFails) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    data::Connection connection("nutridex.mde");
    const std::string text =
        "CREATE TEMP TABLE Step (n INTEGER); INSERT INTO Step SELECT count(*) FROM Setting;"
        "INSERT INTO Setting SELECT 'Run ' || n, n FROM Step; DROP TABLE Step;";
    for (int run = 0; run < 3; ++run)
        connection.execute(text);
    data::Statement runs =
        connection.prepare("SELECT group_concat(Name, ', ') FROM Setting WHERE Name LIKE 'Run *'");
    ASSERT_TRUE(runs.step());
    EXPECT_EQ(runs.column(0).toText(), "Run 0, Run 1, Run 2");

    // The statements before the one that fails stay done; those after it are not run.
    const std::string failing = "INSERT INTO Setting VALUES ('Before', 1); INSERT INTO Nowhere VALUES (1);"
                                "INSERT INTO Setting VALUES ('After', 1);";
    for (int run = 0; run < 2; ++run) {
        EXPECT_THROW(connection.execute(failing), data::Error);
        connection.execute("DELETE FROM Setting WHERE Name = 'Before'");
    }
    connection.execute("CREATE TABLE Nowhere (n INTEGER)");
    connection.execute(failing);
    data::Statement after =
        connection.prepare("SELECT count(*) FROM Setting WHERE Name IN ('Before', 'After')");
    ASSERT_TRUE(after.step());
    EXPECT_EQ(after.column(0).toInteger(), 2);
}

// A query prepared again after its statement is done is the same query with its own
// parameters and rows: left in the middle of its rows, or used twice at once.
TEST(Connection, AQueryPreparedAgainStartsAfresh) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    data::Connection connection("nutridex.mde");
    connection.execute("INSERT INTO Setting VALUES ('a', 1), ('b', 2), ('c', 3)");
    const std::string text = "SELECT Name FROM Setting WHERE Value >= ?1 ORDER BY Name";
    const auto names = [&](data::Statement& statement) {
        std::string all;
        while (statement.step())
            all += statement.column(0).toText();
        return all;
    };
    {
        data::Statement first = connection.prepare(text);
        first.bind(1, 1);
        ASSERT_TRUE(first.step()); // left after its first row
        data::Statement atTheSameTime = connection.prepare(text);
        atTheSameTime.bind(1, 3);
        EXPECT_EQ(names(atTheSameTime), "c");
        EXPECT_EQ(names(first), "bc");
    }
    {
        data::Statement again = connection.prepare(text);
        EXPECT_EQ(names(again), "") << "no parameter of an earlier use is left bound";
        data::Statement rebound = connection.prepare(text);
        rebound.bind(1, 2);
        EXPECT_EQ(names(rebound), "bc");
    }
    // The file's layout changed meanwhile: the query is of the new one.
    connection.execute("ALTER TABLE Setting RENAME COLUMN Name TO Title");
    EXPECT_THROW(
        {
            data::Statement renamed = connection.prepare(text);
            renamed.step();
        },
        data::Error);
}

// How many of the process's open files are the file (Linux).
int timesOpen(const std::filesystem::path& file) {
    const auto wanted = std::filesystem::absolute(file);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        if (std::filesystem::read_symlink(entry.path(), gone) == wanted)
            ++count;
    }
    return count;
}

// A record set may hold its statement past its connection (the file was replaced meanwhile,
// say): the file stays open as long as the statement, and no longer.
TEST(Connection, AStatementThatOutlivesItsConnectionLetsTheFileGoWhenItEnds) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    std::optional<data::Statement> outliving;
    {
        data::Connection connection("nutridex.mde");
        outliving = connection.prepare("SELECT FD_C FROM Food_nam");
        ASSERT_TRUE(outliving->step());
        ASSERT_EQ(timesOpen("nutridex.mde"), 1);
    }
    EXPECT_EQ(timesOpen("nutridex.mde"), 1);
    outliving.reset();
    EXPECT_EQ(timesOpen("nutridex.mde"), 0);
}

// A window that only reads shows the new file's rows at its next refresh, as one opened
// afterwards does.
TEST(Connection, ADataControlFollowsAFileReplacedUnderItsName) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 0.142, 1001, 1)");
    data::DataControl count(data::settings::PlannerConnection, "SELECT count(*) FROM Planner");
    count.refresh();
    EXPECT_EQ(count.recordset().field(0).toInteger(), 1);

    testing_support::createDatabase("new.mde", testing_support::fixtureSql("small.sql"));
    ASSERT_EQ(std::rename("new.mde", "nutridex.mde"), 0);
    count.refresh();
    EXPECT_EQ(count.recordset().field(0).toInteger(), 0);
    count.close();
    data::closeSharedConnection();
}

// The user reads what went wrong; the query it went wrong in is kept for the details.
TEST(Connection, AFailedQueryGivesItsTextAsDetailsOnly) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    data::Connection connection("nutridex.mde");
    struct Case {
        std::string sql;
        std::string text;
    };
    const Case cases[] = {
        {"SELECT * FROM Nowhere", "no such table: Nowhere"},
        {"INSERT INTO Planner VALUES (1, 0.142, NULL, 1)", "NOT NULL constraint failed: Planner.FD_C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        for (const bool prepared : {true, false}) {
            try {
                if (prepared)
                    connection.prepare(c.sql).step();
                else
                    connection.execute(c.sql);
                ADD_FAILURE() << "the query did not fail";
            } catch (const data::Error& error) {
                EXPECT_EQ(error.what(), c.text);
                EXPECT_EQ(error.details(), "The query: " + c.sql);
            }
        }
    }
}

} // namespace
