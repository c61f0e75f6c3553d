#pragma once

#include "Connection.h"
#include "Cursor.h"
#include "Snapshot.h"
#include "TableWriter.h"
#include "Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// A static snapshot of every row of a query or a table, with a cursor over it: what the
// windows read, move through and edit.
//
// The cursor is before the first row (bof), on a row, or after the last row (eof); an
// empty set is at both ends. Opening and requery stand on the first row. Every misuse is
// an Error, never a guess: moving first or last in an empty set, moving next at eof or
// previous at bof, reading or changing fields without a current row, a field that is not
// there, writing to a set opened on a query.
//
// A set opened on a table (onTable) is updatable: addNew, setField, update, cancelUpdate
// and deleteCurrent write that table through prepared statements, each row addressed by
// its rowid, so two rows with the same values stay distinct. Its locking is optimistic:
// update and deleteCurrent write a row only while it is still the one the set read, the
// same rowid with the same values; a row that another connection changed or deleted
// since, or whose rowid it gave to a new row, is left as it is, and the write fails with
// an Error of kind RowChanged. A deleted row keeps its place until the next move, as a
// cursor user expects: moving next from it lands on the row that followed it.
class RecordSet final {
public:
    using Bookmark = Cursor::Bookmark; // > 0 for a row; 0 for none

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
    int fieldCount() const { return m_rows->fieldCount(); }
    const std::string& fieldName(int index) const;
    int fieldIndex(std::string_view name) const; // -1 when there is no such field
    const Value& field(int index) const;
    const Value& field(std::string_view name) const;

    // Cursor
    int recordCount() const { return m_rows->liveCount(); }
    bool bof() const { return m_cursor->bof(); }
    bool eof() const { return m_cursor->eof(); }
    // 1-based position of the current row; -1 when there is none (ends, or a new row).
    int absolutePosition() const { return m_cursor->absolutePosition(); }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    Bookmark bookmark() const { return m_cursor->bookmark(); }
    void setBookmark(Bookmark bookmark);
    // Called after every change of the current row, whether a move or not.
    void setMoveListener(std::function<void()> listener) { m_moveListener = std::move(listener); }

    // Random access for grids and lists: row is 0-based over the rows that are not deleted.
    const Value& valueAt(int row, int column) const;

    // Editing
    bool isUpdatable() const { return m_writer.has_value(); }
    bool isAdding() const { return m_cursor->isAdding(); }
    bool isEditing() const { return m_pending.has_value(); }
    void addNew();
    void setField(std::string_view name, const Value& value);
    // Stores the pending new or changed row; on failure throws and keeps it pending.
    void update();
    void cancelUpdate();
    void deleteCurrent();
    // Whether the current row had been deleted by another connection when the set read it:
    // its fields then read as empty. False without a current row.
    bool currentRowGone() const;
    // Runs the query again and stands on the first row.
    void requery();

private:
    RecordSet() = default;
    void open();
    void moved();
    int requireField(std::string_view name) const;
    void requireUpdatable() const;
    // The values of a row as the set read them: what a write compares the stored row with.
    std::span<const Value> readValues(int row) const;

    Connection* m_connection = nullptr;
    std::string m_sql;
    std::vector<Value> m_parameters;
    std::string m_table; // empty for a set opened on a query
    std::optional<TableWriter> m_writer;
    // Held apart, so that the cursor's reference to its rows survives a move of the set.
    std::unique_ptr<Snapshot> m_rows;
    std::unique_ptr<Cursor> m_cursor;
    // The values of the new or changed row until it is stored.
    std::optional<std::vector<Value>> m_pending;
    std::function<void()> m_moveListener;
};

} // namespace data
