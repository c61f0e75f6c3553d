#include "CaseBlind.h"

#include "Error.h"

#include <sqlite3.h>

#include <string>

namespace data {

namespace {

// The code point at text[i], folded; i moves past it.
char32_t nextFolded(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return (lead >= 'A' && lead <= 'Z') ? lead + 32 : lead;
    }
    const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && valid; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        valid = (next & 0xC0) == 0x80;
        cp = (cp << 6) | (next & 0x3F);
    }
    // An overlong form (C1 81 for 'A') is malformed too: every ASCII character of a text is
    // its one byte, which the name index relies on.
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || cp < Least[length]) {
        ++i;
        return lead;
    }
    i += length;
    return foldCase(cp);
}

int collateCaseBlind(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareCaseBlind(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
                            std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)));
}

} // namespace

char32_t foldCase(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x178)
        return 0xFF;
    if (c == 0x17F) // the long s, a small s of older spelling
        return 's';
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        const bool upperIsEven = c < 0x139 || (c > 0x149 && c < 0x179);
        const bool isUpper = upperIsEven == (c % 2 == 0);
        return isUpper ? c + 1 : c;
    }
    return c;
}

void decodeFolded(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();)
        out.push_back(nextFolded(text, i));
}

int compareCaseBlind(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        // Names are mostly ASCII: compared byte by byte, decoded only where they are not.
        if ((x | y) < 0x80) {
            if (x != y) {
                const char32_t lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
                const char32_t ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
                if (lx != ly)
                    return lx < ly ? -1 : 1;
            }
            ++i;
            ++j;
            continue;
        }
        const char32_t cx = nextFolded(a, i);
        const char32_t cy = nextFolded(b, j);
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

void useCaseBlindCollation(sqlite3* db) {
    const int code =
        sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, &collateCaseBlind, nullptr);
    if (code != SQLITE_OK)
        throw Error(std::string("Cannot register the text order: ") + sqlite3_errstr(code));
}

} // namespace data
