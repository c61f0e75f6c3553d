#include "Connection.h"

#include "CaseBlind.h"
#include "Error.h"
#include "JetLike.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace data {

namespace {

constexpr int BusyTimeoutMs = 5000;

std::string describe(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

constexpr const char* OtherFolder =
    "copy the database into a folder you can write to and start Nutridex there; then try again.";

// Why a statement failed, in the program's words where the engine's would mislead or name
// no remedy; empty where the engine's own text says it. A folder that cannot be written
// gives "attempt to write a readonly database" or "unable to open database file" for a file
// that is open and may be written: it is the journal beside it, which every write needs,
// that cannot be made.
std::string programsWords(sqlite3* db, int code) {
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (!name || !*name)
        return {};
    const std::filesystem::path file = name;
    const std::filesystem::path folder = file.parent_path();
    if (code == SQLITE_READONLY_DBMOVED)
        return "The database file " + quoted(file) +
               " was replaced (by a new import, for instance) while this window had it open, so "
               "nothing was saved. Close the window and open it again to work on the new file.";
    if (code == SQLITE_READONLY) {
        struct statvfs volume {};
        const bool readOnlyVolume = statvfs(folder.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
        return "Nutridex cannot write to the database file " + quoted(file) + ": " +
               (readOnlyVolume ? "the file system it is on is mounted read-only" : "it is read-only") +
               ", so nothing was saved. Make it writable, or " + OtherFolder;
    }
    const bool folderRefused = code == SQLITE_READONLY_DIRECTORY || (code & 0xFF) == SQLITE_CANTOPEN;
    if (folderRefused && access(folder.c_str(), W_OK) != 0) {
        const std::string why = std::strerror(errno);
        return "Nutridex cannot write to the folder " + quoted(folder) + " of the database (" + why +
               "), and saving a change needs a file beside the database, so nothing was saved. Allow "
               "writing to the folder, or " +
               OtherFolder;
    }
    if ((code & 0xFF) == SQLITE_BUSY)
        return "The database file " + quoted(file) +
               " is in use by another program (another Nutridex, or an import) and did not become "
               "free within " +
               std::to_string(BusyTimeoutMs / 1000) + " seconds. Try again in a moment.";
    return {};
}

// A failed statement: the program's words, or else the engine's; the engine's text (when it
// is not the description) and the query go to the details, which a user sees on request.
Error statementError(sqlite3* db, int code, const std::string& engineText, std::string_view sql) {
    const std::string words = programsWords(db, code);
    std::string details = words.empty() ? std::string() : engineText;
    if (!sql.empty())
        details += (details.empty() ? "" : "\n\n") + std::string("The query: ") + std::string(sql);
    return Error(words.empty() ? engineText : words, details);
}

// The text form Like matches against: numbers in the text form they take in queries and
// code boxes (numberText), so a factor's text matches its own row.
std::string likeText(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(value));
    default: {
        // By its length: a NUL inside the text is a character like any other.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
    }
}

// like(pattern, value) and like(pattern, value, escape): "value Like pattern" in SQL.
// Jet has no ESCAPE clause; the three-argument form is refused rather than half-served.
void jetLikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc != 2) {
        sqlite3_result_error(context, "Like does not take an ESCAPE clause", -1);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The pattern is compiled once per statement and kept as the argument's aux data.
    auto* pattern = static_cast<JetPattern*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        pattern = new JetPattern(likeText(argv[0]));
        sqlite3_set_auxdata(context, 0, pattern, [](void* p) { delete static_cast<JetPattern*>(p); });
        pattern = static_cast<JetPattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    // A text is matched where the engine holds it: a name per row, copied, would cost more
    // than the matching.
    const bool matched =
        sqlite3_value_type(argv[1]) == SQLITE_TEXT
            ? pattern->matches(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                                                static_cast<std::size_t>(sqlite3_value_bytes(argv[1]))))
            : pattern->matches(likeText(argv[1]));
    sqlite3_result_int(context, matched ? 1 : 0);
}

// Which file a path names now: a file replaced under the same name is another file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

struct SharedConnection {
    std::string path; // absolute
    FileIdentity file;
    std::shared_ptr<Connection> connection;
};

// The program has one thread, which opens and closes its connections.
std::optional<SharedConnection>& sharedSlot() {
    static std::optional<SharedConnection> slot;
    return slot;
}

void check(sqlite3* db, int code, std::string_view what) {
    if (code != SQLITE_OK)
        throw Error(std::string(what) + ": " + describe(db, code));
}

} // namespace

std::string databaseFileOf(std::string_view setting) {
    constexpr std::string_view key = "data source=";
    std::string lower(setting);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.find(key);
    if (at == std::string::npos)
        return std::string(setting);
    const auto begin = at + key.size();
    const auto end = setting.find(';', begin);
    return std::string(setting.substr(begin, end == std::string_view::npos ? end : end - begin));
}

std::shared_ptr<Connection> sharedConnection(std::string_view setting) {
    std::error_code ignored;
    const std::string path =
        std::filesystem::absolute(databaseFileOf(setting), ignored).lexically_normal().string();
    std::optional<SharedConnection>& shared = sharedSlot();
    const std::optional<FileIdentity> file = identityOf(path);
    if (shared && file && shared->path == path && shared->file == *file)
        return shared->connection;
    auto connection = std::make_shared<Connection>(setting);
    // The open connection holds its file, so the name cannot come to mean another file
    // with the same identity while it is kept.
    const std::optional<FileIdentity> opened = identityOf(path);
    if (opened)
        shared = SharedConnection{path, *opened, connection};
    else
        shared.reset();
    return connection;
}

void closeSharedConnection() {
    sharedSlot().reset();
}

// Statement

Statement::Statement(sqlite3* db, std::string_view sql)
    : m_db(db) {
    const int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr);
    if (code != SQLITE_OK)
        throw statementError(db, code, describe(db, code), sql);
    if (!m_stmt)
        throw Error("The query is empty.");
}

// The statements a connection prepared that are not in use, by their text.
class StatementPool final {
public:
    StatementPool() = default;
    StatementPool(const StatementPool&) = delete;
    StatementPool& operator=(const StatementPool&) = delete;
    ~StatementPool() {
        for (auto& [text, idle] : m_idle)
            for (sqlite3_stmt* statement : idle)
                sqlite3_finalize(statement);
    }

    sqlite3_stmt* take(const std::string& text) {
        const auto found = m_idle.find(text);
        if (found == m_idle.end() || found->second.empty())
            return nullptr;
        sqlite3_stmt* statement = found->second.back();
        found->second.pop_back();
        return statement;
    }
    // Keeps a statement that is reset; finalizes it when the pool holds enough (a text with
    // values written into it is seldom run twice).
    void giveBack(std::string text, sqlite3_stmt* statement) {
        const auto found = m_idle.find(text);
        if (found != m_idle.end() ? found->second.size() >= MaxPerText : m_idle.size() >= MaxTexts) {
            sqlite3_finalize(statement);
            return;
        }
        m_idle[std::move(text)].push_back(statement);
    }

private:
    static constexpr std::size_t MaxTexts = 64;
    static constexpr std::size_t MaxPerText = 2;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> m_idle;
};

Statement::Statement(sqlite3* db, sqlite3_stmt* prepared, std::string text, std::weak_ptr<StatementPool> pool)
    : m_db(db)
    , m_stmt(prepared)
    , m_text(std::move(text))
    , m_pool(std::move(pool)) {}

Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_text(std::move(other.m_text))
    , m_pool(std::move(other.m_pool)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_text = std::move(other.m_text);
        m_pool = std::move(other.m_pool);
    }
    return *this;
}

Statement::~Statement() {
    release();
}

void Statement::release() noexcept {
    if (!m_stmt)
        return;
    const std::shared_ptr<StatementPool> pool = m_pool.lock();
    if (!pool) {
        sqlite3_finalize(std::exchange(m_stmt, nullptr));
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    try {
        pool->giveBack(std::move(m_text), std::exchange(m_stmt, nullptr));
    } catch (...) { // out of memory: the statement is only not kept
    }
}

void Statement::bind(int parameter, const Value& value) {
    int code = SQLITE_OK;
    switch (value.type()) {
    case Value::Type::Null:
        code = sqlite3_bind_null(m_stmt, parameter);
        break;
    case Value::Type::Integer:
        code = sqlite3_bind_int64(m_stmt, parameter, value.toInteger());
        break;
    case Value::Type::Real:
        code = sqlite3_bind_double(m_stmt, parameter, value.toDouble());
        break;
    case Value::Type::Text: {
        const std::string text = value.toText();
        code = sqlite3_bind_text(m_stmt, parameter, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    }
    if (code != SQLITE_OK)
        fail(code);
}

bool Statement::step() {
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    fail(code);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

std::string Statement::columnName(int column) const {
    const char* name = sqlite3_column_name(m_stmt, column);
    return name ? name : std::string();
}

Value Statement::column(int column, std::pmr::memory_resource* textMemory) const {
    // One call for the value, then the value's own accessors, which check nothing more.
    sqlite3_value* value = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return Value(sqlite3_value_double(value));
    case SQLITE_NULL:
        return Value();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return Value(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))),
                     textMemory);
    }
    }
}

void Statement::fail(int code) const {
    const char* sql = sqlite3_sql(m_stmt);
    Error error = statementError(m_db, code, describe(m_db, code), sql ? sql : "");
    sqlite3_reset(m_stmt);
    throw error;
}

// Connection

Connection::Connection(std::string_view setting)
    : m_fileName(databaseFileOf(setting)) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path path = fs::absolute(m_fileName, ignored);
    if (!fs::exists(path, ignored))
        throw Error("Could not find file '" + path.string() + "'.");
    if (fs::is_directory(path, ignored))
        throw Error("'" + path.string() + "' is a folder, not a database file.");

    sqlite3* db = nullptr;
    // Every connection is used by one thread only, so the engine need not lock it on
    // each call (that locking costs a tenth of reading a large result).
    const int code =
        sqlite3_open_v2(m_fileName.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, &sqlite3_close);
    if (code != SQLITE_OK)
        throw Error("Cannot open the database file '" + path.string() + "': " + describe(db, code) + ".");

    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    // The program's queries match codes with Like, which the engine cannot see through;
    // it then builds a throw-away index over a whole table for each query, which costs
    // far more than reading the few rows by the keys the join paths already have.
    check(db, sqlite3_exec(db, "PRAGMA automatic_index = OFF", nullptr, nullptr, nullptr),
          "Cannot set up the connection");
    // Text columns declare NOCASE; on every connection of the program it ignores the case of
    // the same letters as Like does, so sorting and comparing agree with the name search.
    useCaseBlindCollation(db);
    for (int args : {2, 3})
        check(db,
              sqlite3_create_function(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      &jetLikeFunction, nullptr, nullptr),
              "Cannot register Like");

    // Reading the schema proves the file is a readable database, here rather than at the
    // first query of some window.
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &message) != SQLITE_OK) {
        std::string description = message ? message : describe(db, SQLITE_ERROR);
        sqlite3_free(message);
        if (sqlite3_errcode(db) == SQLITE_NOTADB)
            throw Error("'" + path.string() + "' is not a Nutridex database.");
        throw Error("Cannot open the database file '" + path.string() + "': " + description + ".");
    }
    m_db = guard.release();
}

// The statements of the texts execute() has run, each text's prepared as far as it has run.
class Connection::StatementCache final {
public:
    struct Batch {
        std::vector<sqlite3_stmt*> statements;
        std::size_t preparedUpTo = 0; // in the text: where the statement after the last starts
        bool complete = false;
    };

    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() {
        for (auto& [text, batch] : m_batches)
            for (sqlite3_stmt* statement : batch.statements)
                sqlite3_finalize(statement);
    }

    // The batch of a text, kept under its text; none once the cache holds enough texts (a
    // text with values written into it is seldom run twice).
    std::pair<const std::string, Batch>* batchOf(std::string_view text) {
        const auto found = m_batches.find(std::string(text));
        if (found != m_batches.end())
            return &*found;
        if (m_batches.size() >= MaxTexts)
            return nullptr;
        return &*m_batches.emplace(std::string(text), Batch{}).first;
    }

private:
    static constexpr std::size_t MaxTexts = 64;
    std::unordered_map<std::string, Batch> m_batches;
};

Connection::Connection(Connection&& other) noexcept
    : m_fileName(std::move(other.m_fileName))
    , m_db(std::exchange(other.m_db, nullptr))
    , m_cache(std::move(other.m_cache))
    , m_pool(std::move(other.m_pool)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        closeDatabase();
        m_fileName = std::move(other.m_fileName);
        m_db = std::exchange(other.m_db, nullptr);
        m_cache = std::move(other.m_cache);
        m_pool = std::move(other.m_pool);
    }
    return *this;
}

Connection::~Connection() {
    closeDatabase();
}

void Connection::closeDatabase() {
    m_cache.reset();
    m_pool.reset();
    // A statement still in use (a record set that outlives its connection, one whose file
    // was replaced) keeps the file open until it is finalized; then the engine closes it.
    sqlite3_close_v2(m_db);
}

Statement Connection::prepare(std::string_view sql) {
    if (!m_pool)
        m_pool = std::make_shared<StatementPool>();
    std::string text(sql);
    if (sqlite3_stmt* idle = m_pool->take(text))
        return Statement(m_db, idle, std::move(text), m_pool);
    Statement made(m_db, sql);
    made.m_text = std::move(text);
    made.m_pool = m_pool;
    return made;
}

void Connection::execute(std::string_view sql) {
    if (!m_cache)
        m_cache = std::make_unique<StatementCache>();
    auto* kept = m_cache->batchOf(sql);
    if (!kept) {
        const std::string text(sql);
        char* message = nullptr;
        if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(m_db);
            const std::string engineText = message ? message : describe(m_db, code);
            sqlite3_free(message);
            throw statementError(m_db, code, engineText, sql);
        }
        return;
    }
    const std::string& text = kept->first;
    StatementCache::Batch& batch = kept->second;
    const auto fail = [&](sqlite3_stmt* statement) {
        const int code = sqlite3_extended_errcode(m_db);
        const std::string engineText = sqlite3_errmsg(m_db);
        if (statement)
            sqlite3_reset(statement);
        throw statementError(m_db, code, engineText, sql);
    };
    // Each statement is prepared when the one before it has run, as the engine's own exec
    // does: a statement may use a table that one before it makes.
    for (std::size_t i = 0;; ++i) {
        if (i == batch.statements.size()) {
            if (batch.complete)
                return;
            sqlite3_stmt* statement = nullptr;
            const char* start = text.c_str() + batch.preparedUpTo;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(m_db, start, static_cast<int>(text.size() - batch.preparedUpTo),
                                   &statement, &tail) != SQLITE_OK)
                fail(nullptr);
            batch.preparedUpTo = static_cast<std::size_t>(tail - text.c_str());
            if (!statement) { // only white space or comments were left
                batch.complete = true;
                return;
            }
            batch.statements.push_back(statement);
        }
        sqlite3_stmt* statement = batch.statements[i];
        int code = SQLITE_ROW;
        while (code == SQLITE_ROW)
            code = sqlite3_step(statement);
        if (code != SQLITE_DONE)
            fail(statement);
        sqlite3_reset(statement);
    }
}

void Connection::setTriggersEnabled(bool enabled) {
    if (sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, enabled ? 1 : 0, nullptr) != SQLITE_OK)
        throw Error(std::string("The database connection cannot ") + (enabled ? "enable" : "disable") +
                    " its triggers.");
}

void Connection::setBusyTimeout(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(m_db, static_cast<int>(wait.count()));
}

bool Connection::fileWasReplaced() const {
    int moved = 0;
    // The engine compares the inode of the open file with the one the name leads to now.
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

std::pair<std::int64_t, std::int64_t> Connection::changeMark() {
    Statement version = prepare("PRAGMA data_version");
    version.step();
    return {version.column(0).toInteger(), sqlite3_total_changes64(m_db)};
}

std::int64_t Connection::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(m_db);
}

// Transaction

Transaction::Transaction(Connection& connection)
    : m_connection(connection) {
    m_connection.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (m_open)
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    m_connection.execute("COMMIT");
    m_open = false;
}

} // namespace data
