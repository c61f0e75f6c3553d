#pragma once

#include "Connection.h"
#include "Queries.h"
#include "Value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The rows of a paged query, read a page at a time as a list shows them. Each page is a
// statement of its own that starts after a row the list holds, on the index the order
// follows: a page costs the same wherever it lies in the list, and no read stays open
// between two pages, so the list holds no lock on the file while it waits for the user.
// Rows another connection adds meanwhile are read if they come after the last row read.
class RowPages final {
public:
    using Row = std::vector<Value>;
    static constexpr int FirstPageRows = 64; // a screen of a list, and more
    static constexpr int NextPageRows = 512; // pages after the first, so that scrolling reads seldom

    // Prepares both texts and reads the first page, so a query that cannot run fails here.
    // The connection must outlive the pages.
    RowPages(Connection& connection, PagedQuery query);

    const std::vector<std::string>& fieldNames() const { return m_fieldNames; }
    int fieldIndex(std::string_view name) const; // -1 when there is no such field
    // The first FirstPageRows rows, or all when there are fewer.
    const std::vector<Row>& firstPage() const { return m_firstPage; }
    // Up to count rows that follow a row of the list in its order; fewer only at its end.
    std::vector<Row> after(const Row& row, int count);

    // The list as far as it has been read on, from the first row: every reader of these pages
    // (a combo and the window's own logic, say) sees the same rows at the same places.
    const std::vector<Row>& rowsRead() const { return m_rowsRead; }
    bool readToEnd() const { return m_readToEnd; }
    // Reads the next page of the list onto rowsRead; false when the list ended before.
    bool readOn();
    // Reads on until the list holds the row at that place or ends; whether it holds it.
    bool readTo(std::size_t row);

private:
    std::vector<Row> read(Statement& page, const std::vector<Value>& parameters, const Row* last, int count);

    PagedQuery m_query;
    Statement m_first;
    Statement m_after;
    std::vector<std::string> m_fieldNames;
    std::vector<int> m_keyColumns;
    std::vector<Row> m_firstPage;
    std::vector<Row> m_rowsRead;
    bool m_readToEnd = false;
};

} // namespace data
