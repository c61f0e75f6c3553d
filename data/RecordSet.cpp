#include "RecordSet.h"

#include "Error.h"
#include "SqlName.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace data {

namespace {

const char* const RowChangedText =
    "The row was changed or deleted by another connection since it was read; nothing was written.";

} // namespace

RecordSet::RecordSet(Connection& connection, std::string sql)
    : RecordSet(connection, std::move(sql), {}) {}

RecordSet::RecordSet(Connection& connection, std::string sql, std::vector<Value> parameters)
    : m_connection(&connection)
    , m_sql(std::move(sql))
    , m_parameters(std::move(parameters)) {
    open();
}

std::string RecordSet::tableSelect(std::string_view table, const std::vector<std::string>& columns) {
    std::string list;
    for (const std::string& column : columns)
        list += (list.empty() ? "" : ", ") + sqlName(column);
    return "SELECT " + (list.empty() ? std::string("*") : list) + " FROM " + sqlName(table);
}

RecordSet RecordSet::onTable(Connection& connection, std::string table,
                             const std::vector<std::string>& columns) {
    RecordSet set;
    set.m_connection = &connection;
    set.m_sql = tableSelect(table, columns);
    // Preparing the set's own query names a missing table; only then is it asked whether
    // the name is a table's (a view has no rowids to write through), and whether each
    // column is one of its columns (a quoted name that is not reads as a text).
    connection.prepare(set.m_sql);
    const auto hasColumn = [&](const char* column) {
        return sqlite3_table_column_metadata(connection.handle(), nullptr, table.c_str(), column, nullptr,
                                             nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    if (!hasColumn(nullptr))
        throw Error("The record set cannot be updated: '" + table + "' is not a table.");
    for (const std::string& column : columns)
        if (!hasColumn(column.c_str()))
            throw Error("no such column: " + column);
    set.m_table = std::move(table);
    set.open();
    return set;
}

// A fresh snapshot and writer (the columns of a whole table may have changed since the
// last opening), standing on the first row; the old ones stay when it fails.
void RecordSet::open() {
    std::unique_ptr<Snapshot> rows = m_table.empty() ? Snapshot::ofQuery(*m_connection, m_sql, m_parameters)
                                                     : Snapshot::ofTable(*m_connection, m_table, m_sql);
    if (!m_table.empty())
        m_writer.emplace(*m_connection, m_table, rows->fieldNames());
    m_cursor = std::make_unique<Cursor>(*rows);
    m_rows = std::move(rows);
    m_pending.reset();
}

// Fields

const std::string& RecordSet::fieldName(int index) const {
    if (index < 0 || index >= fieldCount())
        throw Error("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return m_rows->fieldNames()[static_cast<std::size_t>(index)];
}

int RecordSet::fieldIndex(std::string_view name) const {
    const std::vector<std::string>& names = m_rows->fieldNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& field = names[i];
        if (field.size() == name.size() &&
            std::equal(field.begin(), field.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

int RecordSet::requireField(std::string_view name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error("Item '" + std::string(name) +
                    "' cannot be found in the collection corresponding to the requested name or ordinal.");
    return index;
}

const Value& RecordSet::field(int index) const {
    fieldName(index);
    if (m_pending)
        return (*m_pending)[static_cast<std::size_t>(index)];
    return m_rows->values(m_cursor->currentRow())[index];
}

const Value& RecordSet::field(std::string_view name) const {
    return field(requireField(name));
}

const Value& RecordSet::valueAt(int row, int column) const {
    const int physical = m_rows->physicalRow(row);
    if (physical < 0 || column < 0 || column >= fieldCount())
        throw Error("The row or column is out of range.");
    return m_rows->values(physical)[column];
}

// Cursor

void RecordSet::moved() {
    m_pending.reset();
    if (m_moveListener)
        m_moveListener();
}

void RecordSet::moveFirst() {
    cancelUpdate();
    m_cursor->moveFirst();
    moved();
}

void RecordSet::moveLast() {
    cancelUpdate();
    m_cursor->moveLast();
    moved();
}

void RecordSet::moveNext() {
    m_cursor->moveNext();
    moved();
}

void RecordSet::movePrevious() {
    m_cursor->movePrevious();
    moved();
}

void RecordSet::setBookmark(Bookmark bookmark) {
    m_cursor->setBookmark(bookmark);
    moved();
}

// Editing

void RecordSet::requireUpdatable() const {
    if (!isUpdatable())
        throw Error("The record set cannot be updated: it was opened on a query, not on a table.");
}

void RecordSet::addNew() {
    requireUpdatable();
    cancelUpdate();
    m_cursor->startAdding();
    m_pending = std::vector<Value>(m_rows->fieldNames().size());
    if (m_moveListener)
        m_moveListener();
}

void RecordSet::setField(std::string_view name, const Value& value) {
    requireUpdatable();
    const int index = requireField(name);
    if (!m_pending) {
        const Value* stored = m_rows->values(m_cursor->currentRow()); // a change needs a row
        m_pending.emplace(stored, stored + fieldCount());
    }
    (*m_pending)[static_cast<std::size_t>(index)] = value;
}

// The stored row is read again rather than taken from the write's RETURNING clause: see
// Snapshot::storedRow.
void RecordSet::update() {
    if (!m_pending)
        return;
    if (m_cursor->isAdding()) {
        const std::int64_t rowid = m_writer->insert(*m_pending);
        m_cursor->standOn(m_rows->appendStored(rowid));
    } else {
        const int row = m_cursor->currentRow();
        if (!m_writer->update(m_rows->rowid(row), *m_pending, readValues(row)))
            throw Error(RowChangedText, Error::Kind::RowChanged);
        m_rows->rereadStored(row);
    }
    m_pending.reset();
}

void RecordSet::cancelUpdate() {
    m_cursor->cancelAdding();
    m_pending.reset();
}

void RecordSet::deleteCurrent() {
    requireUpdatable();
    if (m_cursor->isAdding())
        throw Error(NoCurrentRow); // a new row is not stored yet
    const int row = m_cursor->currentRow();
    if (!m_writer->remove(m_rows->rowid(row), readValues(row)))
        throw Error(RowChangedText, Error::Kind::RowChanged);
    m_rows->markDeleted(row);
    m_pending.reset();
}

bool RecordSet::currentRowGone() const {
    // The position is that of a row the set still holds: none at the ends, while adding or
    // on a row the set deleted.
    if (m_table.empty() || m_cursor->absolutePosition() < 0)
        return false;
    return m_rows->isGone(m_cursor->currentRow());
}

std::span<const Value> RecordSet::readValues(int row) const {
    return {m_rows->values(row), static_cast<std::size_t>(fieldCount())};
}

void RecordSet::requery() {
    open();
    if (m_moveListener)
        m_moveListener();
}

} // namespace data
