#pragma once

#include "Error.h"
#include "Value.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class StatementPool;

// A prepared statement: move-only; every bind checked; step() says row or done, or throws.
// One that a connection prepared goes back to that connection when it is destroyed, ready
// for the next use of its text.
class Statement final {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are 1-based, as in SQL.
    void bind(int parameter, const Value& value);
    // True when a row is ready, false when the statement is done.
    bool step();
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    // A text value is kept in textMemory, which must outlive it.
    Value column(int column, std::pmr::memory_resource* textMemory = std::pmr::get_default_resource()) const;

private:
    friend class Connection;
    Statement(sqlite3* db, sqlite3_stmt* prepared, std::string text, std::weak_ptr<StatementPool> pool);
    [[noreturn]] void fail(int code) const;
    // Finalizes the statement, or gives it back to the pool it came from.
    void release() noexcept;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_text; // the text the pool keeps the statement under
    std::weak_ptr<StatementPool> m_pool;
};

// An open database file with the Jet dialect: Like with '*', '?', '#', '[list]',
// '[!list]' and ranges, ignoring case and matched on the value's text form; text columns
// of collation NOCASE ordered and compared ignoring case beyond ASCII, as Like does; a busy
// timeout; a rollback journal, so the database stays one file.
class Connection final {
public:
    // Opens the file named by a connection setting ("...;Data Source=nutridex.mde;...")
    // or by a bare file name, relative to the working directory. Never creates a file:
    // a missing or unreadable file throws an Error that names it.
    explicit Connection(std::string_view setting);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // The file name taken from the setting, as given.
    const std::string& fileName() const { return m_fileName; }

    // The statement of the text; one prepared before and no longer in use is taken again
    // (preparing a query of the planner takes about as long as running it).
    Statement prepare(std::string_view sql);
    // Runs one or more statements that return no rows, in turn, up to the first that fails.
    // The statements stay prepared for the next time the same text is run: the planner's
    // writes run the same few again and again, and a statement that writes to the planner
    // list compiles the list's triggers, which takes longer than running it.
    void execute(std::string_view sql);
    std::int64_t lastInsertRowid() const;
    // Whether this connection's changes fire the layout's triggers (on by default). Only for
    // a bulk write that the triggers have nothing to do for, such as the amounts of a new
    // database before it has any planner row; statements prepared before are prepared anew.
    void setTriggersEnabled(bool enabled);
    // How long a statement waits for another connection's lock before it fails as busy.
    void setBusyTimeout(std::chrono::milliseconds wait);
    // Whether the file name now names another file than the one this connection has open
    // (a new import took its place, say). The engine refuses to write to such a file: its
    // journal would sit beside the other one.
    bool fileWasReplaced() const;
    // A mark that is another one whenever the file's rows may have changed since it was
    // taken: through this connection, or by a commit of another connection or program.
    std::pair<std::int64_t, std::int64_t> changeMark();

    sqlite3* handle() const { return m_db; }

private:
    class StatementCache;

    void closeDatabase();

    std::string m_fileName;
    sqlite3* m_db = nullptr;
    std::unique_ptr<StatementCache> m_cache;
    std::shared_ptr<StatementPool> m_pool;
};

// Rolls back unless committed before it goes out of scope.
class Transaction final {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

// The program's connection to the file that a setting names, shared by all its windows:
// opening a connection reads the whole layout of the database, which costs more than most
// of the windows' queries. It stays open while the program runs and is opened anew when
// another file is asked for, or when the file was replaced since (by an import, say), so a
// window never reads a file that is no longer there. Throws as the constructor does.
std::shared_ptr<Connection> sharedConnection(std::string_view setting);
// Lets the shared connection go (before the file is compacted, for instance); those who
// hold it keep it until they let it go too.
void closeSharedConnection();

// The file named by a connection setting: the text after "Data Source=" up to ';', or
// the whole setting when it has no such part.
std::string databaseFileOf(std::string_view setting);

} // namespace data
