#pragma once

#include "Connection.h"
#include "Value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace data {

// Writes the rows of one table through prepared statements, each row addressed by its
// rowid, so two rows with the same values stay distinct. A change or a deletion is
// optimistic: it writes only a row that still has the rowid and every value it had when it
// was read, in the same statement, so a row changed or deleted meanwhile by another
// connection, or another row that was given its rowid since, is left alone. Each statement
// is prepared at its first use and kept: a set often stores many rows. Values go to the
// columns in the order given at construction.
class TableWriter final {
public:
    // The connection must outlive the writer.
    TableWriter(Connection& connection, std::string table, std::vector<std::string> columns);

    // The rowid of the new row.
    std::int64_t insert(const std::vector<Value>& values);
    // Each is false, and writes nothing, when the row with that rowid is gone or no longer
    // holds the values read (one per column).
    bool update(std::int64_t rowid, const std::vector<Value>& values, std::span<const Value> read);
    bool remove(std::int64_t rowid, std::span<const Value> read);

private:
    Statement& statement(std::optional<Statement>& slot, const std::string& sql);
    static std::optional<std::int64_t> writtenRowid(Statement& write);
    std::string columnList() const;
    std::string unchangedCondition(int firstParameter) const;
    void bindUnchanged(Statement& write, int firstParameter, std::int64_t rowid,
                       std::span<const Value> read) const;

    Connection* m_connection;
    std::string m_table;
    std::vector<std::string> m_columns;
    std::optional<Statement> m_insert;
    std::optional<Statement> m_update;
    std::optional<Statement> m_delete;
};

} // namespace data
