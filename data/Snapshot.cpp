#include "Snapshot.h"

#include "SqlName.h"

#include <algorithm>

namespace data {

namespace {

std::vector<std::string> columnNames(const Statement& statement) {
    std::vector<std::string> names;
    for (int i = 0; i < statement.columnCount(); ++i)
        names.push_back(statement.columnName(i));
    return names;
}

Statement& prepared(Connection& connection, std::optional<Statement>& slot, const std::string& sql) {
    if (!slot)
        slot.emplace(connection.prepare(sql));
    slot->reset();
    return *slot;
}

} // namespace

std::unique_ptr<Snapshot> Snapshot::ofQuery(Connection& connection, const std::string& sql,
                                            const std::vector<Value>& parameters) {
    std::unique_ptr<Snapshot> snapshot(new Snapshot);
    snapshot->m_connection = &connection;
    Statement statement = connection.prepare(sql);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, parameters[i]);
    snapshot->m_fieldNames = columnNames(statement);
    const auto columns = static_cast<std::size_t>(statement.columnCount());
    // One vector of every value, row after row, and one memory for their texts: a large
    // result costs no allocation per row or per text. Both start with room for a list's
    // worth of rows; a large result grows from there.
    constexpr std::size_t FirstRows = 128;
    snapshot->m_textMemory = std::make_unique<std::pmr::monotonic_buffer_resource>(FirstRows * 32);
    std::vector<Value>& values = snapshot->m_queryValues;
    values.reserve(FirstRows * columns);
    std::vector<Row>& rows = snapshot->m_rows;
    rows.reserve(FirstRows);
    while (statement.step()) {
        rows.push_back({});
        for (std::size_t i = 0; i < columns; ++i)
            values.push_back(statement.column(static_cast<int>(i), snapshot->m_textMemory.get()));
    }
    // The values stay where they are from here on: a query's snapshot never grows.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].values = values.data() + i * columns;
    snapshot->m_liveCount = static_cast<int>(rows.size());
    return snapshot;
}

std::unique_ptr<Snapshot> Snapshot::ofTable(Connection& connection, std::string table,
                                            const std::string& select) {
    std::unique_ptr<Snapshot> snapshot(new Snapshot);
    snapshot->m_connection = &connection;
    snapshot->m_fieldNames = columnNames(connection.prepare(select));
    snapshot->m_rowSql = select + " WHERE rowid = ?1";
    // Each alone, so the engine answers from the table's structure without reading a row.
    Statement count = connection.prepare("SELECT count(*) FROM " + sqlName(table));
    count.step();
    snapshot->m_openedRows = static_cast<std::size_t>(count.column(0).toInteger());
    Statement last = connection.prepare("SELECT max(rowid) FROM " + sqlName(table));
    last.step();
    snapshot->m_lastRowidAtOpening = last.column(0).toInteger();
    snapshot->m_rows.resize(snapshot->m_openedRows);
    snapshot->m_liveCount = static_cast<int>(snapshot->m_openedRows);
    snapshot->m_table = std::move(table);
    return snapshot;
}

const Value* Snapshot::values(int row) const {
    const Row& place = m_rows[static_cast<std::size_t>(row)];
    if (!place.values) {
        readRowidsThrough(row);
        if (!place.values) {
            std::vector<Value> stored = storedRow(place.rowid);
            place.gone = stored.empty();
            stored.resize(m_fieldNames.size()); // a row deleted elsewhere reads as empty fields
            place.values = keep(std::move(stored));
        }
    }
    return place.values;
}

bool Snapshot::isGone(int row) const {
    values(row);
    return m_rows[static_cast<std::size_t>(row)].gone;
}

std::int64_t Snapshot::rowid(int row) const {
    if (!m_table.empty())
        readRowidsThrough(row);
    return m_rows[static_cast<std::size_t>(row)].rowid;
}

// Reads rowids in growing batches, in order, until the row has its rowid.
void Snapshot::readRowidsThrough(int row) const {
    const auto wanted = static_cast<std::size_t>(row);
    if (wanted >= m_openedRows)
        return; // a row stored through the set has its rowid from the start
    while (wanted >= m_rowidsRead && m_rowidsRead < m_openedRows) {
        const std::size_t batch = std::max<std::size_t>(64, m_rowidsRead);
        Statement& next = prepared(*m_connection, m_readRowids,
                                   "SELECT rowid FROM " + sqlName(m_table) +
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
                m_rows[m_rowidsRead].gone = true;
                m_rows[m_rowidsRead].values = keep(std::vector<Value>(m_fieldNames.size()));
            }
        }
    }
}

// The stored values of a row, as the table's types made them. A write's RETURNING clause
// cannot stand in for this read: the engine reports there a whole number that an INTEGER
// column stores as a real (9001.0), and a column without a type has no declared type to
// convert it back by.
std::vector<Value> Snapshot::storedRow(std::int64_t rowid) const {
    Statement& read = prepared(*m_connection, m_readRow, m_rowSql);
    read.bind(1, Value(rowid));
    std::vector<Value> values;
    if (read.step())
        for (int i = 0; i < read.columnCount(); ++i)
            values.push_back(read.column(i));
    read.reset();
    return values;
}

// A table row's values, kept where they are: a reference to a field stays valid while its
// row stays.
Value* Snapshot::keep(std::vector<Value> values) const {
    return m_tableValues.emplace_back(std::move(values)).data();
}

int Snapshot::nextLive(int from) const {
    int i = from + 1;
    while (i < size() && isDeleted(i))
        ++i;
    return i;
}

int Snapshot::previousLive(int from) const {
    int i = from - 1;
    while (i >= 0 && isDeleted(i))
        --i;
    return i;
}

int Snapshot::physicalRow(int liveRow) const {
    if (liveRow < 0 || liveRow >= m_liveCount)
        return -1;
    if (m_liveCount == size())
        return liveRow; // no row deleted: nothing to count
    for (int i = 0, live = -1; i < size(); ++i)
        if (!isDeleted(i) && ++live == liveRow)
            return i;
    return -1;
}

int Snapshot::liveRowsThrough(int row) const {
    if (m_liveCount == size())
        return row + 1;
    int live = 0;
    for (int i = 0; i <= row; ++i)
        live += isDeleted(i) ? 0 : 1;
    return live;
}

void Snapshot::markDeleted(int row) {
    m_rows[static_cast<std::size_t>(row)].deleted = true;
    --m_liveCount;
}

int Snapshot::appendStored(std::int64_t rowid) {
    // Its values are read when first asked for, as the other rows' are: many rows stored
    // one after another need not be read back one by one.
    m_rows.push_back({rowid, false, false, nullptr});
    ++m_liveCount;
    return size() - 1;
}

void Snapshot::rereadStored(int row) {
    if (!m_rows[static_cast<std::size_t>(row)].values)
        return; // not read yet: it is read as stored when first asked for
    std::vector<Value> stored = storedRow(rowid(row));
    // A row deleted meanwhile by another connection reads nothing: keep what was shown.
    // In place, so that a field's reference stays valid.
    std::move(stored.begin(), stored.end(), m_rows[static_cast<std::size_t>(row)].values);
}

} // namespace data
