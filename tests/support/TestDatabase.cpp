/*
 * Builds SQLite files for tests from SQL text and reads them back as text. The functions that
 * create a file end in one helper and differ only in the schema text they pass to it; the others
 * work on a file that exists. A helper opens its own connection and closes it before it returns,
 * so the program under test can then open the file itself. Failures are thrown as
 * std::runtime_error. Relative names depend on the working directory, so a ScopedWorkDir has to
 * exist before they are used.
 */
#include "TestDatabase.h"

#include "data/CaseBlind.h"
#include "data/Schema.h"
#include "data/SchemaText.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

// The flags decide what happens to a missing file: with SQLITE_OPEN_CREATE it is made, without it
// the open fails and throws.
sqlite3* openOrCreate(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when the open fails, and it must be closed.
        // The message belongs to that connection, so it is copied first.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // Text indexes in the order the program's connections keep them.
    data::useCaseBlindCollation(db);
    return db;
}

// On failure this closes db before it throws, so a caller must not close or use it afterwards. The
// SQL is copied into a string because a string_view need not end in the NUL that sqlite3_exec
// looks for.
void run(sqlite3* db, std::string_view sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "error";
        sqlite3_free(message);
        sqlite3_close(db);
        throw std::runtime_error("fixture SQL failed: " + text);
    }
}

void createDatabaseOfLayout(const std::filesystem::path& file, std::string_view schema,
                            std::string_view sql) {
    sqlite3* db = openOrCreate(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    run(db, schema);
    if (!sql.empty())
        run(db, sql);
    sqlite3_close(db);
}

} // namespace

ScopedWorkDir::ScopedWorkDir()
    : m_previous(std::filesystem::current_path()) {
    // mkdtemp writes the unique name over the six X in place, so the pattern has to be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "nutridex-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    std::filesystem::current_path(m_path);
}

// Leaves the folder before deleting it. The error_code overloads are used because an exception
// escaping a destructor would end the test program.
ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string fixtureSql(std::string_view name) {
    return sourceText("tests/fixtures/" + std::string(name));
}

std::string sourceText(std::string_view path) {
    const std::filesystem::path file = std::filesystem::path(NUTRIDEX_SOURCE_DIR) / path;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing file " + file.string());
    // An empty file gives an empty string, not an error: only a file that cannot be opened throws.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void createDatabase(const std::filesystem::path& file, std::string_view sql) {
    createDatabaseOfLayout(file, data::schemaSql(), sql);
}

// Version 2, for example, is the base schema, upgrades 1 and 2, then user_version = 2. For version
// 0 the loop does not run and the base schema stands alone.
void createDatabaseOfVersion(const std::filesystem::path& file, int version, std::string_view sql) {
    if (version < 0 || version > data::SchemaVersion)
        throw std::runtime_error("no layout version " + std::to_string(version));
    std::string schema(data::baseSchemaSql());
    for (int upgrade = 1; upgrade <= version; ++upgrade)
        schema.append(data::upgradeSql(upgrade));
    schema += "PRAGMA user_version = " + std::to_string(version) + ";\n";
    createDatabaseOfLayout(file, schema, sql);
}

void createFirstVersionDatabase(const std::filesystem::path& file, std::string_view sql) {
    createDatabaseOfVersion(file, 0, sql);
}

void createDatabaseFromSql(const std::filesystem::path& file, std::string_view sql) {
    createDatabaseOfLayout(file, sql, {});
}

void createSmallDatabase() {
    createDatabase("nutridex.mde", fixtureSql("small.sql"));
}

void executeSql(const std::filesystem::path& file, std::string_view sql) {
    // No create flag here, so a mistyped file name throws instead of leaving a new empty database
    // behind.
    sqlite3* db = openOrCreate(file, SQLITE_OPEN_READWRITE);
    run(db, sql);
    sqlite3_close(db);
}

std::string queryText(const std::filesystem::path& file, std::string_view sql) {
    sqlite3* db = openOrCreate(file, SQLITE_OPEN_READONLY);
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    int status = sqlite3_prepare_v2(db, std::string(sql).c_str(), -1, &stmt, nullptr);
    if (status == SQLITE_OK) {
        status = sqlite3_step(stmt);
        if (status == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // The error text is copied while the connection is open. The statement is then finalized
    // before the close, since sqlite3_close refuses a connection that still has statements.
    const std::string failure = status == SQLITE_ROW || status == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (!failure.empty()) {
        const std::string text = "the query failed: " + failure + "\n  in: " + std::string(sql);
        // Recorded as well as thrown, so the test fails even if something on the way catches the
        // exception.
        ADD_FAILURE() << text;
        throw std::runtime_error(text);
    }
    return result;
}

std::string layoutOf(const std::filesystem::path& file) {
    // The engine keeps a NULL sql for the indexes it makes itself. Without the coalesce the joined
    // text would be NULL too, and group_concat would drop that object silently.
    return queryText(file, "SELECT group_concat(type || ' ' || name || char(10) || coalesce(sql, '(made by "
                           "the engine)'), char(10)) FROM (SELECT type, name, sql FROM sqlite_schema "
                           "ORDER BY type, name)");
}

} // namespace testing_support
