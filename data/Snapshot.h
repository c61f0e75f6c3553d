#pragma once

#include "Connection.h"
#include "Value.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

namespace data {

// The rows of a query or of a table as they were when it was opened, in their places:
// a row deleted through the set keeps its place, marked, so that a cursor on it stays
// where it was. Rows are numbered from 0 in that order of places ("physical" rows); the
// rows not deleted are the live ones.
//
// A query's rows are all read at opening. A table's rows are counted at opening and
// their rowids and values read when first asked for: opening costs the same however long
// the table. As in any snapshot, rows that another connection adds later are not in it,
// and a row's values are those stored when it is first read (a row changed meanwhile by
// another connection shows its change, one deleted meanwhile shows empty fields and is
// gone).
class Snapshot final {
public:
    static constexpr std::int64_t NoRowid = INT64_MIN; // a place whose row has gone

    // Every row of sql with parameters bound to ?1, ?2, ... in order.
    static std::unique_ptr<Snapshot> ofQuery(Connection& connection, const std::string& sql,
                                             const std::vector<Value>& parameters);
    // The rows of table that select (a query of that table alone, of the wanted columns) reads.
    static std::unique_ptr<Snapshot> ofTable(Connection& connection, std::string table,
                                             const std::string& select);

    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    const std::vector<std::string>& fieldNames() const { return m_fieldNames; }
    int fieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    int size() const { return static_cast<int>(m_rows.size()); }
    int liveCount() const { return m_liveCount; }
    bool isDeleted(int row) const { return m_rows[static_cast<std::size_t>(row)].deleted; }
    // Whether a table row had been deleted by another connection when the snapshot read it.
    bool isGone(int row) const;

    // The fieldCount() values of a row; they stay where they are while the snapshot does.
    const Value* values(int row) const;
    // A table row's rowid (NoRowid for one deleted elsewhere); 0 in a query's snapshot.
    std::int64_t rowid(int row) const;
    // Live rows: the first after from, the last before it; size() or -1 when none.
    int nextLive(int from) const;
    int previousLive(int from) const;
    // The place of the 0-based live row; -1 when there is none.
    int physicalRow(int liveRow) const;
    // How many live rows there are up to and including row.
    int liveRowsThrough(int row) const;

    void markDeleted(int row);
    // A row just stored in the table, at the end; returns its place.
    int appendStored(std::int64_t rowid);
    // Reads a row's values again after it was stored.
    void rereadStored(int row);

private:
    struct Row {
        std::int64_t rowid = 0;
        bool deleted = false;
        mutable bool gone = false;
        mutable Value* values = nullptr; // read when first needed in a table's snapshot
    };

    Snapshot() = default;
    void readRowidsThrough(int row) const;
    std::vector<Value> storedRow(std::int64_t rowid) const;
    Value* keep(std::vector<Value> values) const;

    Connection* m_connection = nullptr;
    std::string m_table; // empty for a query's snapshot
    std::string m_rowSql;
    std::vector<std::string> m_fieldNames;
    mutable std::vector<Row> m_rows;
    int m_liveCount = 0;
    // A table's rows at opening, of which the first m_rowidsRead have their rowids, up to
    // m_lastRowidRead; rows added later have higher rowids than any then.
    std::size_t m_openedRows = 0;
    mutable std::size_t m_rowidsRead = 0;
    std::int64_t m_lastRowidAtOpening = 0;
    mutable std::int64_t m_lastRowidRead = INT64_MIN;
    // The memory of a query's texts, which its values use, so declared before them: the
    // values go first. A query's values lie fieldCount() per row in row order; a table's
    // rows a vector each, which a deque grows without moving.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_textMemory;
    std::vector<Value> m_queryValues;
    mutable std::deque<std::vector<Value>> m_tableValues;
    mutable std::optional<Statement> m_readRowids;
    mutable std::optional<Statement> m_readRow;
};

} // namespace data
