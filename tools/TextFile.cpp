#include "TextFile.h"

#include "ImportError.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace importer {

TextFile::TextFile(const std::filesystem::path& path)
    : m_name(path.string()) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error)
        throw ImportError("cannot read " + m_name + ": " + std::strerror(errno ? errno : ENOENT));
    m_bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size())))
        throw ImportError("cannot read " + m_name + ": " + std::strerror(errno ? errno : EIO));
}

TextFile::TextFile(std::string name, std::string bytes)
    : m_name(std::move(name))
    , m_bytes(std::move(bytes)) {}

bool TextFile::nextLine(std::string_view& line) {
    if (m_position >= m_bytes.size())
        return false;
    const std::string_view rest(m_bytes.data() + m_position, m_bytes.size() - m_position);
    const auto end = rest.find('\n');
    line = rest.substr(0, end);
    m_position += end == std::string_view::npos ? rest.size() : end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    ++m_lineNumber;
    return true;
}

} // namespace importer
