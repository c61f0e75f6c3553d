#pragma once

#include "Connection.h"
#include "Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data {

// Writes the rows of one table through prepared statements, each row addressed by its
// rowid, so two rows with the same values stay distinct. Each statement is prepared at its
// first use and kept: a set often stores many rows. Values go to the columns in the order
// given at construction.
class TableWriter final {
public:
    // The connection must outlive the writer.
    TableWriter(Connection& connection, std::string table, std::vector<std::string> columns);

    // The rowid of the new row.
    std::int64_t insert(const std::vector<Value>& values);
    // False when there is no row with that rowid (another connection deleted it).
    bool update(std::int64_t rowid, const std::vector<Value>& values);
    void remove(std::int64_t rowid);

private:
    Statement& statement(std::optional<Statement>& slot, const std::string& sql);
    static std::optional<std::int64_t> writtenRowid(Statement& write);
    std::string columnList() const;

    Connection* m_connection;
    std::string m_table;
    std::vector<std::string> m_columns;
    std::optional<Statement> m_insert;
    std::optional<Statement> m_update;
    std::optional<Statement> m_delete;
};

} // namespace data
