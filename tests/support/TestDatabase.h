#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh temporary folder made the working directory for the life of the object, so the
// program finds "nutridex.mde" there by its bare name.
class ScopedWorkDir final {
public:
    ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;
    ~ScopedWorkDir();

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// The text of a file under tests/fixtures.
std::string fixtureSql(std::string_view name);

// The text of a file of the source tree, by its path from the top ("data/schema.sql").
std::string sourceText(std::string_view path);

// Creates a database file with the program's schema and then runs the given SQL.
void createDatabase(const std::filesystem::path& file, std::string_view sql = {});

// The same with the layout of an earlier version: schema.sql and the upgrades up to that
// version, which the file's user_version names.
void createDatabaseOfVersion(const std::filesystem::path& file, int version, std::string_view sql = {});

// The same with the layout of the program's first version, before any upgrade.
void createFirstVersionDatabase(const std::filesystem::path& file, std::string_view sql = {});

// Creates a database file from the given SQL alone, without the program's schema.
void createDatabaseFromSql(const std::filesystem::path& file, std::string_view sql);

// Creates "nutridex.mde" in the working directory from the schema and small.sql.
void createSmallDatabase();

// Runs SQL on a database file through a connection of its own.
void executeSql(const std::filesystem::path& file, std::string_view sql);

// The first column of the first row of a query, as text ("" for none or null). A query that
// fails fails the test, and throws so the test goes no further on a value it never read.
std::string queryText(const std::filesystem::path& file, std::string_view sql);

// Every table, index, view and trigger of a database file, by kind and name, each with the
// SQL the engine keeps for it: one line per object, a CREATE statement on the lines after.
std::string layoutOf(const std::filesystem::path& file);

} // namespace testing_support
