/*
 * Reads a caret-separated file one record at a time: next() skips blank lines, and split() cuts
 * the line it settles on into fields of the one m_record, started anew for each line.
 */
#include "CaretFile.h"

namespace importer {

CaretFile::CaretFile(const std::filesystem::path& path, std::size_t fields)
    : m_file(path)
    , m_record(m_file.name(), m_file.isUtf8())
    , m_fields(fields) {}

bool CaretFile::next() {
    std::string_view line;
    while (m_file.nextLine(line)) {
        m_record.start(m_file.lineNumber());
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        split(line);
        m_record.requireExactly(m_fields);
        return true;
    }
    return false;
}

// The line ~a^b~^^5 gives the fields a^b, an empty one and 5.
void CaretFile::split(std::string_view line) {
    std::size_t at = 0;
    while (true) {
        if (at < line.size() && line[at] == '~') {
            const auto close = line.find('~', at + 1);
            if (close == std::string_view::npos)
                m_record.fail("a text field opened by '~' is not closed");
            m_record.add(line.substr(at + 1, close - at - 1));
            at = close + 1;
            if (at < line.size() && line[at] != '^')
                m_record.fail("text follows the closing '~' of a field");
        } else {
            const auto end = line.find('^', at);
            m_record.add(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
            at = end == std::string_view::npos ? line.size() : end;
        }
        // Checked before stepping past the '^', so a line ending in '^' goes round once more and
        // adds an empty last field.
        if (at >= line.size())
            return;
        ++at; // past the '^'
    }
}

} // namespace importer
