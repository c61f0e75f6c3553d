#pragma once

#include "Connection.h"
#include "Value.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class Connection;

// A static snapshot of every row of a query, with a cursor over it.
//
// The cursor is before the first row (bof), on a row, or after the last row (eof); an
// empty set is at both ends. Opening and requery stand on the first row. Moving first or
// last in an empty set, moving next at eof or previous at bof, and reading or changing
// fields without a current row throw an Error.
//
// A set opened on a table (onTable) is updatable: addNew, setField, update, cancelUpdate and deleteCurrent
// write that table through prepared statements, each row addressed by its rowid, so two rows with the same
// values stay distinct. A deleted row keeps its place until the next move, as a cursor
// user expects: moving next from it lands on the row that followed it.
class RecordSet final {
public:
    using Bookmark = int; // > 0 for a row; 0 for none

    // Runs sql on the connection, which must outlive the set.
    RecordSet(Connection& connection, std::string sql);
    // Runs sql with values bound to its parameters ?1, ?2, ... in order; requery binds
    // them again. Outside text reaches the query this way, never as part of its text.
    // A set opened on a query is read-only.
    RecordSet(Connection& connection, std::string sql, std::vector<Value> parameters);
    // An updatable set of the given columns of a table, every column when none are named.
    // Throws when the table or a column is missing, or the name is not a table's.
    static RecordSet onTable(Connection& connection, std::string table,
                             const std::vector<std::string>& columns = {});
    // The query such a set reads its rows by.
    static std::string tableSelect(std::string_view table, const std::vector<std::string>& columns);
    RecordSet(RecordSet&&) noexcept = default;
    RecordSet& operator=(RecordSet&&) noexcept = default;

    const std::string& source() const { return m_sql; }

    // Fields
    int fieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    const std::string& fieldName(int index) const;
    int fieldIndex(std::string_view name) const; // -1 when there is no such field
    const Value& field(int index) const;
    const Value& field(std::string_view name) const;

    // Cursor
    int recordCount() const { return m_liveCount; }
    bool bof() const;
    bool eof() const;
    // 1-based position of the current row; -1 when there is none (ends, or a new row).
    int absolutePosition() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);
    // Called after every change of the current row, whether a move or not.
    void setMoveListener(std::function<void()> listener) { m_moveListener = std::move(listener); }

    // Random access for grids and lists: row is 0-based over the rows that are not deleted.
    const Value& valueAt(int row, int column) const;

    // Editing
    bool isUpdatable() const { return !m_table.empty(); }
    bool isAdding() const { return m_adding; }
    bool isEditing() const { return m_pending.has_value(); }
    void addNew();
    void setField(std::string_view name, const Value& value);
    // Stores the pending new or changed row; on failure throws and keeps it pending.
    void update();
    void cancelUpdate();
    void deleteCurrent();
    // Runs the query again and stands on the first row.
    void requery();

private:
    struct Row {
        std::int64_t rowid = 0; // 0 in a read-only set
        bool deleted = false;
        // The row's fieldCount() values; in an updatable set read when first needed.
        mutable Value* values = nullptr;
    };
    struct Store;

    RecordSet() = default;
    void load();
    void loadRowids();
    void readRowidsUpTo(int physicalRow) const;
    void opened(Store store, std::vector<std::string> names, std::vector<Row> rows);
    void notifyMove();
    const Row& currentRow() const;
    Value* rowValues(int physicalRow) const;
    Value* keep(std::vector<Value> values) const;
    const Value& rowValue(int physicalRow, int column) const;
    std::vector<Value> storedValues(int physicalRow) const;
    bool onDeletedRow() const;
    int requireField(std::string_view name) const;
    void requireUpdatable() const;
    void insertPending();
    void updatePending();
    std::string quotedColumns() const;
    Statement& cachedStatement(std::optional<Statement>& slot, const std::string& sql) const;
    std::vector<Value> storedRow(std::int64_t rowid) const;
    static void finish(Statement& write);
    static std::optional<std::int64_t> writtenRowid(Statement& write);
    int firstLive() const;
    int lastLive() const;
    int nextLive(int from) const;
    int previousLive(int from) const;
    int physicalRow(int liveRow) const;

    Connection* m_connection = nullptr;
    std::string m_sql;
    std::vector<Value> m_parameters;
    std::string m_table; // empty for a read-only set
    std::vector<std::string> m_fieldNames;
    mutable std::vector<Row> m_rows;
    // An updatable set's rows at opening, of which the first m_rowidsRead have their
    // rowids, up to m_lastRowidRead; rows added later have higher rowids than any then.
    std::size_t m_openedRows = 0;
    mutable std::size_t m_rowidsRead = 0;
    std::int64_t m_lastRowidAtOpening = 0;
    mutable std::int64_t m_lastRowidRead = 0;
    static constexpr std::int64_t NoRowid = INT64_MIN; // a place whose row has gone
    // A read-only set's values, fieldCount() per row in row order, and the memory of the
    // texts read from the database, freed together; an updatable set's values, read or
    // written after opening. Values always go before the memory of their texts, when a
    // store is replaced as when it is destroyed.
    struct Store {
        std::unique_ptr<std::pmr::monotonic_buffer_resource> textMemory;
        std::vector<Value> values;
        std::deque<std::vector<Value>> added; // a row each; grows without moving what it holds

        Store() = default;
        Store(Store&&) noexcept = default;
        Store& operator=(Store&& other) noexcept {
            values = std::move(other.values);
            added = std::move(other.added);
            textMemory = std::move(other.textMemory);
            return *this;
        }
    };
    mutable Store m_store;
    int m_liveCount = 0;
    int m_current = -1; // index into m_rows; -1 before first, size() after last
    int m_beforeAdd = -1;
    bool m_adding = false;
    std::optional<std::vector<Value>> m_pending;
    std::function<void()> m_moveListener;
    std::optional<Statement> m_insert;
    std::optional<Statement> m_update;
    std::optional<Statement> m_delete;
    mutable std::optional<Statement> m_read;
    mutable std::optional<Statement> m_rowids;
};

} // namespace data
