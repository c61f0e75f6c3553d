/*
 * Holds the bytes of an input in memory and hands out its lines as views into them, without
 * copying. Both constructors end in detectEncoding(), which also moves the read position past a
 * byte order mark and so has to run before the first nextLine(). A line is valid only as long as
 * this object and its bytes are.
 */
#include "TextFile.h"

#include "ImportError.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace importer {

namespace {

// Whether every byte above ASCII belongs to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF), and there is at least one such byte.
bool isValidUtf8AboveAscii(std::string_view bytes) {
    bool above = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        above = true;
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above
            // 0x9F would be a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F
            // would pass U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        // A sequence cut off by the end of the bytes is not valid, and the loop below must not
        // read past them.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return above;
}

} // namespace

TextFile::TextFile(const std::filesystem::path& path)
    : m_name(path.string()) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // errno may still be 0 here, for which strerror() would describe a success.
    if (!in || error)
        throw ImportError("cannot read " + m_name + ": " + std::strerror(errno ? errno : ENOENT));
    m_bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size())))
        throw ImportError("cannot read " + m_name + ": " + std::strerror(errno ? errno : EIO));
    detectEncoding();
}

TextFile::TextFile(std::string name, std::string bytes)
    : m_name(std::move(name))
    , m_bytes(std::move(bytes)) {
    detectEncoding();
}

void TextFile::detectEncoding() {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(m_bytes).starts_with(ByteOrderMark)) {
        m_position = ByteOrderMark.size();
        m_utf8 = true;
    } else {
        m_utf8 = isValidUtf8AboveAscii(m_bytes);
    }
}

bool TextFile::nextLine(std::string_view& line) {
    if (m_position >= m_bytes.size())
        return false;
    const std::string_view rest(m_bytes.data() + m_position, m_bytes.size() - m_position);
    const auto end = rest.find('\n');
    line = rest.substr(0, end);
    // With "a\r\nb" the first call finds the end at 2 and moves to 3; the second finds none and
    // moves to 4, the size.
    m_position += end == std::string_view::npos ? rest.size() : end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    ++m_lineNumber;
    if (line.find('\0') != std::string_view::npos)
        throw ImportError(m_name, m_lineNumber, "holds a NUL byte, which no text of the food data has");
    return true;
}

} // namespace importer
