#include "RecordSet.h"

#include "Connection.h"
#include "Error.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace data {

namespace {

const char* const NoCurrentRow = "Either BOF or EOF is True, or the current record has been deleted. "
                                 "Requested operation requires a current record.";

// A name as an SQL identifier, whatever it holds.
std::string quoted(std::string_view name) {
    std::string text = "\"";
    for (char c : name)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

} // namespace

RecordSet::RecordSet(Connection& connection, std::string sql)
    : RecordSet(connection, std::move(sql), {}) {}

RecordSet::RecordSet(Connection& connection, std::string sql, std::vector<Value> parameters)
    : m_connection(&connection)
    , m_sql(std::move(sql))
    , m_parameters(std::move(parameters)) {
    load();
}

std::string RecordSet::tableSelect(std::string_view table, const std::vector<std::string>& columns) {
    std::string list;
    for (const std::string& column : columns)
        list += (list.empty() ? "" : ", ") + quoted(column);
    return "SELECT " + (list.empty() ? std::string("*") : list) + " FROM " + quoted(table);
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
    set.load();
    return set;
}

void RecordSet::load() {
    if (!m_table.empty()) {
        loadRowids();
        return;
    }
    Statement statement = m_connection->prepare(m_sql);
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, m_parameters[i]);
    const int columns = statement.columnCount();
    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i)
        names.push_back(statement.columnName(i));
    // One vector of every value, row after row, and one memory for their texts: a large
    // result costs no allocation per row or per text. Both start with room for a list's
    // worth of rows; a large result grows from there.
    constexpr std::size_t FirstRows = 128;
    Store store;
    store.textMemory = std::make_unique<std::pmr::monotonic_buffer_resource>(FirstRows * 32);
    store.values.reserve(FirstRows * static_cast<std::size_t>(columns));
    std::vector<Row> rows;
    rows.reserve(FirstRows);
    while (statement.step()) {
        rows.push_back({});
        for (int i = 0; i < columns; ++i)
            store.values.push_back(statement.column(i, store.textMemory.get()));
    }
    // The values stay where they are from here on: a read-only set never grows.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].values = store.values.data() + i * static_cast<std::size_t>(columns);
    opened(std::move(store), std::move(names), std::move(rows));
}

// An updatable set counts its rows at opening and reads their rowids, in the table's
// order, and their values when they are first asked for: opening costs the same however
// long the table. The rows are those of the table at opening, as in any snapshot: rows
// that another connection adds later are not in the set, and a row's values are those
// stored when the set first reads them (a row changed meanwhile by another connection
// shows its change, one deleted meanwhile shows empty fields).
void RecordSet::loadRowids() {
    std::vector<std::string> names;
    {
        const Statement columns = m_connection->prepare(m_sql);
        for (int i = 0; i < columns.columnCount(); ++i)
            names.push_back(columns.columnName(i));
    }
    // Each alone, so the engine answers from the table's structure without reading a row.
    Statement count = m_connection->prepare("SELECT count(*) FROM " + quoted(m_table));
    count.step();
    const auto rows = static_cast<std::size_t>(count.column(0).toInteger());
    Statement last = m_connection->prepare("SELECT max(rowid) FROM " + quoted(m_table));
    last.step();
    m_lastRowidAtOpening = last.column(0).toInteger();
    opened({}, std::move(names), std::vector<Row>(rows));
    m_openedRows = rows;
    m_rowidsRead = 0;
    m_lastRowidRead = std::numeric_limits<std::int64_t>::min();
    m_read.reset(); // the columns may have changed since the last opening
    m_rowids.reset();
}

// Reads rowids in growing batches, in order, until the row at physicalRow has its rowid.
void RecordSet::readRowidsUpTo(int physicalRow) const {
    const auto wanted = static_cast<std::size_t>(physicalRow);
    while (wanted >= m_rowidsRead && m_rowidsRead < m_openedRows) {
        const std::size_t batch = std::max<std::size_t>(64, m_rowidsRead);
        Statement& next =
            cachedStatement(m_rowids, "SELECT rowid FROM " + quoted(m_table) +
                                          " WHERE rowid > ?1 AND rowid <= ?2 ORDER BY rowid LIMIT ?3");
        next.bind(1, Value(m_lastRowidRead));
        next.bind(2, Value(m_lastRowidAtOpening));
        next.bind(3, Value(static_cast<std::int64_t>(batch)));
        std::size_t read = 0;
        while (m_rowidsRead < m_openedRows && next.step()) {
            m_lastRowidRead = next.column(0).toInteger();
            m_rows[m_rowidsRead++].rowid = m_lastRowidRead;
            ++read;
        }
        next.reset();
        if (read < batch) {
            // Rows deleted by another connection since the opening: their places stay,
            // with empty fields and no row behind them.
            for (; m_rowidsRead < m_openedRows; ++m_rowidsRead) {
                m_rows[m_rowidsRead].rowid = NoRowid;
                m_rows[m_rowidsRead].values = keep(std::vector<Value>(m_fieldNames.size()));
            }
        }
    }
}

void RecordSet::opened(Store store, std::vector<std::string> names, std::vector<Row> rows) {
    m_store = std::move(store);
    m_fieldNames = std::move(names);
    m_rows = std::move(rows);
    m_liveCount = static_cast<int>(m_rows.size());
    m_current = 0; // the first row; in an empty set that is both ends
    m_adding = false;
    m_pending.reset();
}

// Fields

const std::string& RecordSet::fieldName(int index) const {
    if (index < 0 || index >= fieldCount())
        throw Error("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return m_fieldNames[static_cast<std::size_t>(index)];
}

int RecordSet::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_fieldNames.size(); ++i) {
        const std::string& field = m_fieldNames[i];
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
    currentRow();
    return rowValue(m_current, index);
}

const Value& RecordSet::field(std::string_view name) const {
    return field(requireField(name));
}

Value* RecordSet::rowValues(int physicalRow) const {
    const Row& row = m_rows[static_cast<std::size_t>(physicalRow)];
    if (!row.values) {
        readRowidsUpTo(physicalRow);
        std::vector<Value> stored = storedRow(row.rowid);
        stored.resize(m_fieldNames.size()); // a row deleted elsewhere reads as empty fields
        row.values = keep(std::move(stored));
    }
    return row.values;
}

// The values of an updatable set's rows, read or written after opening: kept where they
// are, since a reference to a field stays valid while its row stays.
Value* RecordSet::keep(std::vector<Value> values) const {
    return m_store.added.emplace_back(std::move(values)).data();
}

const Value& RecordSet::rowValue(int physicalRow, int column) const {
    return rowValues(physicalRow)[column];
}

std::vector<Value> RecordSet::storedValues(int physicalRow) const {
    const Value* values = rowValues(physicalRow);
    return {values, values + m_fieldNames.size()};
}

const RecordSet::Row& RecordSet::currentRow() const {
    if (m_current < 0 || m_current >= static_cast<int>(m_rows.size()) || m_rows[m_current].deleted)
        throw Error(NoCurrentRow);
    return m_rows[static_cast<std::size_t>(m_current)];
}

// Cursor

bool RecordSet::onDeletedRow() const {
    return m_current >= 0 && m_current < static_cast<int>(m_rows.size()) && m_rows[m_current].deleted;
}

// A row just deleted is neither end: the next move leaves it, and only then can the set
// be found at its end, or at both ends when it has become empty.
bool RecordSet::bof() const {
    return !m_adding && !onDeletedRow() && (m_liveCount == 0 || m_current < 0);
}

bool RecordSet::eof() const {
    return !m_adding && !onDeletedRow() && (m_liveCount == 0 || m_current >= static_cast<int>(m_rows.size()));
}

int RecordSet::absolutePosition() const {
    if (m_adding || bof() || eof() || onDeletedRow())
        return -1;
    if (m_liveCount == static_cast<int>(m_rows.size()))
        return m_current + 1; // no row deleted: nothing to count
    int position = 0;
    for (int i = 0; i <= m_current; ++i)
        position += m_rows[i].deleted ? 0 : 1;
    return position;
}

int RecordSet::firstLive() const {
    return nextLive(-1);
}
int RecordSet::lastLive() const {
    return previousLive(static_cast<int>(m_rows.size()));
}

int RecordSet::nextLive(int from) const {
    int i = from + 1;
    while (i < static_cast<int>(m_rows.size()) && m_rows[i].deleted)
        ++i;
    return i;
}

int RecordSet::previousLive(int from) const {
    int i = from - 1;
    while (i >= 0 && m_rows[i].deleted)
        --i;
    return i;
}

void RecordSet::moveFirst() {
    cancelUpdate();
    if (m_liveCount == 0)
        throw Error(NoCurrentRow);
    m_current = firstLive();
    notifyMove();
}

void RecordSet::moveLast() {
    cancelUpdate();
    if (m_liveCount == 0)
        throw Error(NoCurrentRow);
    m_current = lastLive();
    notifyMove();
}

void RecordSet::moveNext() {
    if (eof() && !m_adding)
        throw Error(NoCurrentRow);
    const int from = m_adding ? m_beforeAdd : m_current;
    cancelUpdate();
    m_current = nextLive(from);
    notifyMove();
}

void RecordSet::movePrevious() {
    if (bof() && !m_adding)
        throw Error(NoCurrentRow);
    const int from = m_adding ? m_beforeAdd : m_current;
    cancelUpdate();
    m_current = previousLive(from);
    notifyMove();
}

RecordSet::Bookmark RecordSet::bookmark() const {
    currentRow();
    return m_current + 1;
}

void RecordSet::setBookmark(Bookmark bookmark) {
    const int index = bookmark - 1;
    if (index < 0 || index >= static_cast<int>(m_rows.size()) || m_rows[index].deleted)
        throw Error("The bookmark is not valid.");
    cancelUpdate();
    m_current = index;
    notifyMove();
}

void RecordSet::notifyMove() {
    if (m_moveListener)
        m_moveListener();
}

int RecordSet::physicalRow(int liveRow) const {
    if (m_liveCount == static_cast<int>(m_rows.size()))
        return liveRow;
    for (int i = 0, live = -1; i < static_cast<int>(m_rows.size()); ++i)
        if (!m_rows[i].deleted && ++live == liveRow)
            return i;
    return -1;
}

const Value& RecordSet::valueAt(int row, int column) const {
    const int physical = row >= 0 && row < m_liveCount ? physicalRow(row) : -1;
    if (physical < 0 || column < 0 || column >= fieldCount())
        throw Error("The row or column is out of range.");
    return rowValue(physical, column);
}

// Editing

void RecordSet::requireUpdatable() const {
    if (!isUpdatable())
        throw Error("The record set cannot be updated: it was opened on a query, not on a table.");
}

void RecordSet::addNew() {
    requireUpdatable();
    cancelUpdate();
    m_beforeAdd = m_current;
    m_adding = true;
    m_pending = std::vector<Value>(m_fieldNames.size());
    notifyMove();
}

void RecordSet::setField(std::string_view name, const Value& value) {
    requireUpdatable();
    const int index = requireField(name);
    if (!m_pending) {
        currentRow(); // a change needs a row to change, or a new one
        m_pending = storedValues(m_current);
    }
    (*m_pending)[static_cast<std::size_t>(index)] = value;
}

void RecordSet::update() {
    if (!m_pending)
        return;
    if (m_adding)
        insertPending();
    else
        updatePending();
}

std::string RecordSet::quotedColumns() const {
    std::string columns;
    for (std::size_t i = 0; i < m_fieldNames.size(); ++i)
        columns += (i ? ", " : "") + quoted(m_fieldNames[i]);
    return columns;
}

// The write statements are prepared once per set; a set often stores many rows.
Statement& RecordSet::cachedStatement(std::optional<Statement>& slot, const std::string& sql) const {
    if (!slot)
        slot.emplace(m_connection->prepare(sql));
    slot->reset();
    return *slot;
}

// Runs a write to its end and resets it: until then the engine holds the write open, and
// without a transaction of the caller's the change is not committed.
void RecordSet::finish(Statement& write) {
    write.step();
    write.reset();
}

// The stored values of a row, as the table's types made them. A write's RETURNING clause
// cannot stand in for this read: the engine reports a whole number it stores in an INTEGER
// column as a real (9001.0), and gives a column without a type no conversion to undo.
std::vector<Value> RecordSet::storedRow(std::int64_t rowid) const {
    Statement& read = cachedStatement(m_read, "SELECT " + quotedColumns() + " FROM " + quoted(m_table) +
                                                  " WHERE rowid = ?1");
    read.bind(1, Value(rowid));
    std::vector<Value> values;
    if (read.step())
        for (int i = 0; i < read.columnCount(); ++i)
            values.push_back(read.column(i));
    read.reset();
    return values;
}

// Runs a write whose RETURNING clause gives the rowid of the row it wrote, and resets it:
// until then the engine holds the write open, and without a transaction of the caller's
// the change is not committed. Nothing when no row was written.
std::optional<std::int64_t> RecordSet::writtenRowid(Statement& write) {
    std::optional<std::int64_t> rowid;
    if (write.step()) {
        rowid = write.column(0).toInteger();
        while (write.step()) {
        }
    }
    write.reset();
    return rowid;
}

void RecordSet::insertPending() {
    std::string parameters;
    for (std::size_t i = 0; i < m_fieldNames.size(); ++i)
        parameters += (i ? ", ?" : "?") + std::to_string(i + 1);
    Statement& insert = cachedStatement(m_insert, "INSERT INTO " + quoted(m_table) + " (" + quotedColumns() +
                                                      ") VALUES (" + parameters + ") RETURNING rowid");
    for (std::size_t i = 0; i < m_pending->size(); ++i)
        insert.bind(static_cast<int>(i) + 1, (*m_pending)[i]);
    const std::int64_t rowid = writtenRowid(insert).value_or(0);
    std::vector<Value> stored = storedRow(rowid);
    stored.resize(m_fieldNames.size());
    m_rows.push_back({rowid, false, keep(std::move(stored))});
    ++m_liveCount;
    m_current = static_cast<int>(m_rows.size()) - 1;
    m_adding = false;
    m_pending.reset();
}

void RecordSet::updatePending() {
    const Row& row = currentRow();
    readRowidsUpTo(m_current);
    std::string assignments;
    for (std::size_t i = 0; i < m_fieldNames.size(); ++i)
        assignments += (i ? ", " : "") + quoted(m_fieldNames[i]) + " = ?" + std::to_string(i + 1);
    Statement& change =
        cachedStatement(m_update, "UPDATE " + quoted(m_table) + " SET " + assignments + " WHERE rowid = ?" +
                                      std::to_string(m_fieldNames.size() + 1) + " RETURNING rowid");
    for (std::size_t i = 0; i < m_pending->size(); ++i)
        change.bind(static_cast<int>(i) + 1, (*m_pending)[i]);
    change.bind(static_cast<int>(m_fieldNames.size()) + 1, Value(row.rowid));
    // A row deleted meanwhile by another connection is not written: keep what was shown.
    if (writtenRowid(change)) {
        std::vector<Value> stored = storedRow(row.rowid);
        std::move(stored.begin(), stored.end(), rowValues(m_current));
    }
    m_pending.reset();
}

void RecordSet::cancelUpdate() {
    if (m_adding)
        m_current = m_beforeAdd;
    m_adding = false;
    m_pending.reset();
}

void RecordSet::deleteCurrent() {
    requireUpdatable();
    if (m_adding)
        throw Error(NoCurrentRow);
    currentRow();
    readRowidsUpTo(m_current);
    Statement& remove = cachedStatement(m_delete, "DELETE FROM " + quoted(m_table) + " WHERE rowid = ?1");
    remove.bind(1, Value(m_rows[static_cast<std::size_t>(m_current)].rowid));
    finish(remove);
    m_rows[static_cast<std::size_t>(m_current)].deleted = true;
    --m_liveCount;
    m_pending.reset();
}

void RecordSet::requery() {
    load();
    notifyMove();
}

} // namespace data
