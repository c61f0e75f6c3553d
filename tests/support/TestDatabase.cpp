#include "TestDatabase.h"

#include "data/CaseBlind.h"
#include "data/Schema.h"
#include "data/SchemaText.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

sqlite3* openOrCreate(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // Text indexes in the order the program's connections keep them.
    data::useCaseBlindCollation(db);
    return db;
}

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
    std::string pattern = (std::filesystem::temp_directory_path() / "nutridex-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    std::filesystem::current_path(m_path);
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string fixtureSql(std::string_view name) {
    const std::filesystem::path path = std::filesystem::path(NUTRIDEX_FIXTURES_DIR) / name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void createDatabase(const std::filesystem::path& file, std::string_view sql) {
    createDatabaseOfLayout(file, data::schemaSql(), sql);
}

void createFirstVersionDatabase(const std::filesystem::path& file, std::string_view sql) {
    createDatabaseOfLayout(file, data::baseSchemaSql(), sql);
}

void createSmallDatabase() {
    createDatabase("nutridex.mde", fixtureSql("small.sql"));
}

void executeSql(const std::filesystem::path& file, std::string_view sql) {
    sqlite3* db = openOrCreate(file, SQLITE_OPEN_READWRITE);
    run(db, sql);
    sqlite3_close(db);
}

std::string queryText(const std::filesystem::path& file, std::string_view sql) {
    sqlite3* db = openOrCreate(file, SQLITE_OPEN_READONLY);
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, std::string(sql).c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

std::string layoutOf(const std::filesystem::path& file) {
    return queryText(file, "SELECT group_concat(type || ' ' || name, ', ') FROM "
                           "(SELECT type, name FROM sqlite_schema ORDER BY type, name)");
}

} // namespace testing_support
