#include "TableWriter.h"

#include "Error.h"
#include "SqlName.h"

namespace data {

TableWriter::TableWriter(Connection& connection, std::string table, std::vector<std::string> columns)
    : m_connection(&connection)
    , m_table(std::move(table))
    , m_columns(std::move(columns)) {}

Statement& TableWriter::statement(std::optional<Statement>& slot, const std::string& sql) {
    if (!slot)
        slot.emplace(m_connection->prepare(sql));
    slot->reset();
    return *slot;
}

std::string TableWriter::columnList() const {
    std::string list;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        list += (i ? ", " : "") + sqlName(m_columns[i]);
    return list;
}

// Runs a write whose RETURNING clause gives the rowid of the row written, and resets it:
// until then the engine holds the write open, and without a transaction of the caller's
// the change is not committed. Nothing when no row was written.
std::optional<std::int64_t> TableWriter::writtenRowid(Statement& write) {
    std::optional<std::int64_t> rowid;
    if (write.step()) {
        rowid = write.column(0).toInteger();
        while (write.step()) {
        }
    }
    write.reset();
    return rowid;
}

std::int64_t TableWriter::insert(const std::vector<Value>& values) {
    std::string parameters;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        parameters += (i ? ", ?" : "?") + std::to_string(i + 1);
    Statement& insert = statement(m_insert, "INSERT INTO " + sqlName(m_table) + " (" + columnList() +
                                                ") VALUES (" + parameters + ") RETURNING rowid");
    for (std::size_t i = 0; i < values.size(); ++i)
        insert.bind(static_cast<int>(i) + 1, values[i]);
    return writtenRowid(insert).value_or(0);
}

// The row as it was read: its rowid, then each column's value, from the parameter given
// on. IS matches a null as well; BINARY tells apart texts that differ only in case.
std::string TableWriter::unchangedCondition(int firstParameter) const {
    std::string condition = "rowid = ?" + std::to_string(firstParameter);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        condition += " AND " + sqlName(m_columns[i]) + " IS ?" +
                     std::to_string(firstParameter + 1 + static_cast<int>(i)) + " COLLATE BINARY";
    return condition;
}

void TableWriter::bindUnchanged(Statement& write, int firstParameter, std::int64_t rowid,
                                std::span<const Value> read) const {
    if (read.size() != m_columns.size())
        throw Error("The row read does not have the table's columns.");
    write.bind(firstParameter, Value(rowid));
    for (std::size_t i = 0; i < read.size(); ++i)
        write.bind(firstParameter + 1 + static_cast<int>(i), read[i]);
}

bool TableWriter::update(std::int64_t rowid, const std::vector<Value>& values, std::span<const Value> read) {
    std::string assignments;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        assignments += (i ? ", " : "") + sqlName(m_columns[i]) + " = ?" + std::to_string(i + 1);
    const int rowidParameter = static_cast<int>(m_columns.size()) + 1;
    Statement& change = statement(m_update, "UPDATE " + sqlName(m_table) + " SET " + assignments + " WHERE " +
                                                unchangedCondition(rowidParameter) + " RETURNING rowid");
    for (std::size_t i = 0; i < values.size(); ++i)
        change.bind(static_cast<int>(i) + 1, values[i]);
    bindUnchanged(change, rowidParameter, rowid, read);
    return writtenRowid(change).has_value();
}

bool TableWriter::remove(std::int64_t rowid, std::span<const Value> read) {
    Statement& remove = statement(m_delete, "DELETE FROM " + sqlName(m_table) + " WHERE " +
                                                unchangedCondition(1) + " RETURNING rowid");
    bindUnchanged(remove, 1, rowid, read);
    return writtenRowid(remove).has_value();
}

} // namespace data
