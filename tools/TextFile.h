#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace importer {

// A whole input file in memory, read line by line. Lines end in CRLF or LF; the last
// one may end in neither. A line that holds a NUL byte stops the import: no text of the
// food data holds one, so the file is damaged or not a text file.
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
    // True when the file is UTF-8 rather than a single-byte code page: it starts with the
    // UTF-8 byte order mark (which no line includes), or it holds bytes above ASCII and
    // they all form valid UTF-8 sequences, which Windows-1252 text practically never does.
    bool isUtf8() const { return m_utf8; }

private:
    std::string m_name;
    std::string m_bytes;
    std::size_t m_position = 0;
    std::size_t m_lineNumber = 0;
    bool m_utf8 = false;

    void detectEncoding();
};

} // namespace importer
