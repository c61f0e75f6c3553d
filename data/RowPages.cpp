/*
 * Reads a long query in pages, each page starting after a row already held. The constructor
 * resolves the key fields to column numbers and reads the first page, which also starts
 * m_rowsRead. From there readTo calls readOn, which passes the last row read to after, and read
 * binds and steps the statement.
 */
#include "RowPages.h"

#include "Error.h"

#include <algorithm>

namespace data {

// The statements take their text from m_query, which is declared before them and so is filled
// first; query itself has been moved from by then.
RowPages::RowPages(Connection& connection, PagedQuery query)
    : m_query(std::move(query))
    , m_first(connection.prepare(m_query.first.sql))
    , m_after(connection.prepare(m_query.after.sql)) {
    for (int i = 0; i < m_first.columnCount(); ++i)
        m_fieldNames.push_back(m_first.columnName(i));
    for (const std::string& key : m_query.keyFields) {
        const int column = fieldIndex(key);
        if (column < 0)
            throw Error("The paged list has no key field " + key + ".");
        m_keyColumns.push_back(column);
    }
    // The field names must be known by now, as read takes one column for each of them.
    m_firstPage = read(m_first, m_query.first.parameters, nullptr, FirstPageRows);
    m_rowsRead = m_firstPage;
    // Exactly 64 rows leave this false: the next readOn then adds nothing, sets it and still
    // returns true.
    m_readToEnd = m_firstPage.size() < static_cast<std::size_t>(FirstPageRows);
}

int RowPages::fieldIndex(std::string_view name) const {
    const auto found = std::ranges::find(m_fieldNames, name);
    return found == m_fieldNames.end() ? -1 : static_cast<int>(found - m_fieldNames.begin());
}

std::vector<RowPages::Row> RowPages::after(const Row& row, int count) {
    if (row.size() != m_fieldNames.size())
        throw Error("The row is not one of the paged list.");
    return read(m_after, m_query.after.parameters, &row, count);
}

bool RowPages::readOn() {
    if (m_readToEnd)
        return false;
    std::vector<Row> page = after(m_rowsRead.back(), NextPageRows); // a list that ended has none to follow
    m_readToEnd = page.size() < static_cast<std::size_t>(NextPageRows);
    m_rowsRead.insert(m_rowsRead.end(), std::make_move_iterator(page.begin()),
                      std::make_move_iterator(page.end()));
    return true;
}

bool RowPages::readTo(std::size_t row) {
    while (row >= m_rowsRead.size())
        if (!readOn())
            return false;
    return true;
}

std::vector<RowPages::Row> RowPages::read(Statement& page, const std::vector<Value>& parameters,
                                          const Row* last, int count) {
    std::vector<Row> rows;
    if (count <= 0)
        return rows;
    // The numbering runs on through all three groups: with two query parameters and one key
    // column, the key value is parameter 3 and count is 4.
    int parameter = 0;
    for (const Value& value : parameters)
        page.bind(++parameter, value);
    if (last)
        for (const int column : m_keyColumns)
            page.bind(++parameter, (*last)[static_cast<std::size_t>(column)]);
    page.bind(++parameter, count);
    try {
        while (page.step()) {
            Row& read = rows.emplace_back();
            read.reserve(m_fieldNames.size());
            for (int i = 0; i < static_cast<int>(m_fieldNames.size()); ++i)
                read.push_back(page.column(i));
        }
    } catch (...) {
        // The statement is a member that later calls may bind again, so a failed read must not
        // leave it partway through its rows.
        page.reset();
        throw;
    }
    // Reset at once: a statement left on its last row could keep the file's read lock.
    page.reset();
    return rows;
}

} // namespace data
