/*
 * Reads a comma-separated file one line at a time into a single reused record. The constructor
 * takes the first row that is not blank as the header; after that, next() splits each line, skips
 * blank rows and checks the field count against the header. Callers look up indexes with column()
 * once and then loop over next() and record(). The text of a field lasts only until the following
 * next().
 */
#include "CsvFile.h"

#include "ImportError.h"

#include <algorithm>
#include <cctype>

namespace importer {

namespace {

// Trims and lowers a name, so " FoodID " becomes "foodid". Header cells and names asked for both
// pass through here, which makes them comparable.
std::string normalName(std::string_view name) {
    const auto begin = name.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    name = name.substr(begin, name.find_last_not_of(" \t") - begin + 1);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

// m_record is built from m_file, so m_file must stay declared before it in the class.
CsvFile::CsvFile(const std::filesystem::path& path)
    : m_file(path)
    , m_record(m_file.name(), m_file.isUtf8()) {
    if (!next())
        throw ImportError(m_file.name() + ": the file is empty, expected a header row");
    for (std::size_t i = 0; i < m_record.size(); ++i) {
        m_header.push_back(normalName(m_record.field(i)));
        // Ends up one past the last named column: the header "A,,B,," gives 3.
        if (!m_header.back().empty())
            m_namedColumns = i + 1;
    }
}

// With the header "FoodID,Value," a row "5" is cut short, "5,1," passes, and "5,1,5" fails because
// its third field has text under no name.
void CsvFile::checkFieldCount() const {
    if (m_record.size() < m_namedColumns)
        m_record.fail("has " + std::to_string(m_record.size()) + " fields where the header row names " +
                      std::to_string(m_namedColumns) + " columns: the line is cut short");
    for (std::size_t i = 0; i < m_record.size(); ++i) {
        const bool named = i < m_header.size() && !m_header[i].empty();
        if (!named && m_record.field(i).find_first_not_of(" \t") != std::string_view::npos)
            m_record.fail("has " + std::to_string(m_record.size()) + " fields where the header row names " +
                          std::to_string(m_namedColumns) +
                          " columns: a comma outside quotes splits a field (a number is written 1.5, "
                          "not 1,5)");
    }
}

std::size_t CsvFile::column(std::string_view name) const {
    // If two columns share a name, the first one is found.
    const auto found = std::find(m_header.begin(), m_header.end(), normalName(name));
    if (found == m_header.end())
        throw ImportError(m_file.name() + ": the header row has no column " + std::string(name));
    return static_cast<std::size_t>(found - m_header.begin());
}

bool CsvFile::next() {
    std::string_view line;
    while (m_file.nextLine(line)) {
        // The record gets its line number before split(), which can already fail on this line.
        m_record.start(m_file.lineNumber());
        m_unescaped.clear();
        split(line);
        if (m_record.isBlank())
            continue;
        // The header is still empty while the constructor reads the header row itself, which has
        // nothing to be checked against.
        if (!m_header.empty())
            checkFieldCount();
        return true;
    }
    return false;
}

// A quote ends a quoted field only before a comma or the end of the line; any other
// quote inside it is taken as text, which reads the badly quoted lines the published
// files carry ('"1/2" slice, thin"') the way their authors meant them.
void CsvFile::split(std::string_view line) {
    std::size_t at = 0;
    while (true) {
        if (at < line.size() && line[at] == '"') {
            std::string value;
            bool escaped = false;
            std::size_t close = at + 1;
            while (true) {
                close = line.find('"', close);
                if (close == std::string_view::npos)
                    m_record.fail("a field opened by a quote is not closed");
                // A doubled quote is text: step over both and keep looking for the closing one.
                if (close + 1 < line.size() && line[close + 1] == '"') {
                    escaped = true;
                    close += 2;
                    continue;
                }
                if (close + 1 == line.size() || line[close + 1] == ',')
                    break;
                // A lone quote inside the field: go on behind it. In '"1/2" slice, thin"' the
                // quote after 1/2 is followed by a blank, so the field runs to the last quote.
                ++close;
            }
            std::string_view field = line.substr(at + 1, close - at - 1);
            if (escaped) {
                std::string& text = m_unescaped.emplace_back(field);
                // Drops one quote of each pair and searches on behind the one kept, so four quotes
                // in a row become two.
                for (auto pos = text.find("\"\""); pos != std::string::npos; pos = text.find("\"\"", pos + 1))
                    text.erase(pos, 1);
                field = text;
            }
            m_record.add(field);
            at = close + 1;
        } else {
            const auto end = line.find(',', at);
            m_record.add(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
            at = end == std::string_view::npos ? line.size() : end;
        }
        // Leaves only at the end of the line. After a final comma the loop runs once more and adds
        // an empty field, so "a," gives two fields.
        if (at >= line.size())
            return;
        ++at; // past the comma
    }
}

} // namespace importer
