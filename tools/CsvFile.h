#pragma once

#include "Record.h"
#include "TextFile.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace importer {

// A comma-separated file with a header row, read by column name. A field may be quoted
// ("a, b" with "" for a quote inside); rows whose fields are all empty are skipped, and
// extra empty columns are ignored. A row must have a field for every named column (a
// shorter one is cut), and no text in a column without a name (a comma outside quotes
// split a field in two: 1,5 for 1.5).
class CsvFile final {
public:
    // Reads the header; a file without one stops the import.
    explicit CsvFile(const std::filesystem::path& path);

    // The index of a column, found ignoring case and surrounding blanks; a missing
    // column stops the import.
    std::size_t column(std::string_view name) const;

    // Reads the next row that is not blank; false at the end of the file.
    bool next();
    const Record& record() const { return m_record; }
    const TextFile& file() const { return m_file; }

private:
    void split(std::string_view line);

    TextFile m_file;
    Record m_record;
    void checkFieldCount() const;

    std::vector<std::string> m_header;
    std::size_t m_namedColumns = 0; // up to the last column with a name
    // Quoted fields that held "" are unescaped here; a deque keeps them in place.
    std::deque<std::string> m_unescaped;
};

} // namespace importer
