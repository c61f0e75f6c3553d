#pragma once

#include <functional>

namespace data {

class Snapshot;

// The current row of a snapshot: before the first row (bof), on a row, or after the last
// (eof); an empty snapshot is at both ends. Opening stands on the first row. While a new
// row is being added the cursor is on neither end and remembers where it was.
//
// A deleted row keeps its place until the next move, as a cursor user expects: moving
// next from it lands on the row that followed it, and the set is found at an end only
// then.
class Cursor final {
public:
    using Bookmark = int; // > 0 for a row; 0 for none

    // Stands on the first row of rows, which must outlive the cursor.
    explicit Cursor(const Snapshot& rows)
        : m_rows(&rows) {}

    bool bof() const;
    bool eof() const;
    bool isAdding() const { return m_adding; }
    // 1-based position of the current row; -1 when there is none (ends, or a new row).
    int absolutePosition() const;
    // The place of the current row in the snapshot (while adding, of the row the addition
    // started from); throws when there is no current row.
    int currentRow() const;

    // Each throws an Error when there is no row to move to, and ends an addition.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    void startAdding();
    // Returns to where the cursor was before the addition.
    void cancelAdding();
    // Ends an addition on the row just added at place row.
    void standOn(int row);

private:
    bool onDeletedRow() const;

    const Snapshot* m_rows;
    int m_current = 0; // a place in m_rows; -1 before first, size() after last
    int m_beforeAdd = -1;
    bool m_adding = false;
};

// The text of the error for a cursor without a current row.
extern const char* const NoCurrentRow;

} // namespace data
