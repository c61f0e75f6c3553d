/*
 * Converts Windows-1252 text to UTF-8 byte by byte: ASCII is copied, 0x80 to 0x9F go through the
 * table, and higher bytes are their own code points.
 */
#include "Windows1252.h"

#include <algorithm>
#include <cstdint>

namespace importer {

namespace {

// Code points of the bytes 0x80 to 0x9F; above them Windows-1252 equals Latin-1.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Takes code points from 0x80 up, as a smaller one would come out in an overlong two-byte form.
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& text, char16_t codePoint) {
    if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    std::string text;
    // An estimate that saves reallocations; the text still grows when many bytes need two or
    // three.
    text.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80)
            text += c;
        else if (byte < 0xA0)
            appendUtf8(text, HighControls[byte - 0x80]);
        else
            appendUtf8(text, byte);
    }
    return text;
}

} // namespace importer
