#include "data/Connection.h"
#include "data/Error.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

} // namespace
