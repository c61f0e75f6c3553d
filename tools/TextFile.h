#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace importer {

// A whole input file in memory, read line by line. Lines end in CRLF or LF; the last
// one may end in neither.
class TextFile final {
public:
    // A file that cannot be read stops the import with its name and the reason.
    explicit TextFile(const std::filesystem::path& path);
    // Text already in memory, such as an entry of an archive.
    TextFile(std::string name, std::string bytes);

    // The file as named in messages.
    const std::string& name() const { return m_name; }
    // The next line without its line end; false after the last one.
    bool nextLine(std::string_view& line);
    // 1-based number of the line nextLine() returned last.
    std::size_t lineNumber() const { return m_lineNumber; }
    std::size_t position() const { return m_position; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::string m_name;
    std::string m_bytes;
    std::size_t m_position = 0;
    std::size_t m_lineNumber = 0;
};

} // namespace importer
