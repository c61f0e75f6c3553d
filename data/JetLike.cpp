/*
 * Matches text against a Like pattern by folding both to code points and walking them in step. The
 * constructor prepares what every match relies on: the folded pattern without its empty lists, the
 * closing bracket of each list, and, for a plain ASCII "*text*", the bare substring. A match tries
 * the substring way first and falls back to the walk when the text holds a non-ASCII byte. The
 * indexes of the brackets belong to the pattern as it stands after the empty lists are dropped, so
 * that step must come first.
 */
#include "JetLike.h"

#include "CaseBlind.h"

#include <algorithm>

namespace data {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// "[]" is an empty list, which matches the empty string: it drops out of the pattern. A '['
// that opens a list keeps its list, which may hold a '[' of its own ("[[]").
void dropEmptyLists(std::vector<char32_t>& pattern) {
    std::vector<char32_t> kept;
    kept.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '[') {
            kept.push_back(pattern[i]);
            continue;
        }
        // The first ']' after the '[' closes the list, whatever stands between: in "[[]" the list
        // opened at index 0 ends at index 2.
        const auto close =
            std::find(pattern.begin() + static_cast<std::ptrdiff_t>(i) + 1, pattern.end(), U']');
        // A '[' that is never closed stays in the pattern; its entry in m_close remains 0, so
        // matchOne compares it as an ordinary character.
        if (close == pattern.end()) {
            kept.push_back(pattern[i]);
            continue;
        }
        const auto end = static_cast<std::size_t>(close - pattern.begin());
        if (end > i + 1)
            kept.insert(kept.end(), pattern.begin() + static_cast<std::ptrdiff_t>(i), close + 1);
        i = end;
    }
    pattern.swap(kept);
}

} // namespace

JetPattern::JetPattern(std::string_view pattern) {
    decodeFolded(pattern, m_pattern);
    dropEmptyLists(m_pattern);
    // 0 can mean "no closing bracket" because a ']' that closes a list comes after its '[' and so
    // is never at index 0.
    m_close.assign(m_pattern.size(), 0);
    for (std::size_t i = 0; i < m_pattern.size(); ++i) {
        if (m_pattern[i] != '[')
            continue;
        for (std::size_t j = i + 1; j < m_pattern.size(); ++j) {
            if (m_pattern[j] == ']') {
                m_close[i] = j;
                break;
            }
        }
    }
    const auto isPlain = [](char32_t c) {
        return c < 0x80 && c != '*' && c != '?' && c != '#' && c != '[';
    };
    // The size check keeps a lone "*" from serving as both ends. "**" passes with an empty
    // substring, which is found in any ASCII text, the empty one included.
    if (m_pattern.size() >= 2 && m_pattern.front() == '*' && m_pattern.back() == '*' &&
        std::all_of(m_pattern.begin() + 1, m_pattern.end() - 1, isPlain)) {
        m_isSubstring = true;
        for (auto c = m_pattern.begin() + 1; c != m_pattern.end() - 1; ++c)
            m_substring.push_back(static_cast<char>(*c));
    }
}

// Sets decided to false when the text has a byte outside ASCII; the result then means nothing and
// matches must decode the text. Otherwise the result is final.
bool JetPattern::matchesAsciiSubstring(std::string_view text, bool& decided) const {
    decided = false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    decided = true;
    // Without this return the unsigned subtraction below would wrap round and the loop would read
    // past the text.
    if (m_substring.size() > text.size())
        return false;
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    };
    const std::size_t last = text.size() - m_substring.size();
    for (std::size_t start = 0; start <= last; ++start) {
        std::size_t k = 0;
        while (k < m_substring.size() && lower(text[start + k]) == m_substring[k])
            ++k;
        if (k == m_substring.size())
            return true;
    }
    return false;
}

bool JetPattern::matches(std::string_view textUtf8) const {
    if (m_isSubstring) {
        bool decided = false;
        const bool found = matchesAsciiSubstring(textUtf8, decided);
        if (decided)
            return found;
    }
    thread_local std::vector<char32_t> text;
    decodeFolded(textUtf8, text);

    // Iterative matching that backtracks to the last '*' only: no recursion, and linear
    // for the patterns people type.
    std::size_t p = 0, t = 0;
    std::size_t starP = npos, starT = 0;
    while (t < text.size()) {
        // The '*' is looked at before matchOne, which would take it for a literal. starP is the
        // pattern place after the star and starT the first text place not yet given to it.
        if (p < m_pattern.size() && m_pattern[p] == '*') {
            starP = ++p;
            starT = t;
            continue;
        }
        std::size_t next = 0;
        if (p < m_pattern.size() && matchOne(p, text[t], next)) {
            p = next;
            ++t;
            continue;
        }
        if (starP == npos)
            return false;
        // The last star takes one character more and the rest of the pattern is tried again.
        // "a*bc" on "abbc": the star first takes nothing, 'b' fits but 'c' meets the second 'b';
        // the star then takes the first 'b', and "bc" fits the end.
        p = starP;
        t = ++starT;
    }
    // The text is used up, so only stars, which may stand for nothing, can be left over in a
    // matching pattern.
    while (p < m_pattern.size() && m_pattern[p] == '*')
        ++p;
    return p == m_pattern.size();
}

std::vector<std::string> JetPattern::literalRuns(std::size_t length) const {
    std::vector<std::string> runs;
    std::string run;
    const auto endRun = [&] {
        if (run.size() >= length)
            runs.push_back(run);
        run.clear();
    };
    for (std::size_t i = 0; i < m_pattern.size(); ++i) {
        const char32_t c = m_pattern[i];
        // A list offers alternatives, none of which a text must hold, so it only ends the run:
        // "ab[cd]ef" gives "ab" and "ef" for a length of 2. An unclosed '[' is a literal and joins
        // the run.
        if (c == '[' && m_close[i] != 0) {
            endRun();
            i = m_close[i];
        } else if (c == '*' || c == '?' || c == '#' || c < 0x20 || c > 0x7E) {
            endRun();
        } else {
            run.push_back(static_cast<char>(c));
        }
    }
    endRun();
    return runs;
}

// Needs p within the pattern. Sets next to the place after the element at p, which for a list is
// the place after its ']', even when the character does not match.
bool JetPattern::matchOne(std::size_t p, char32_t c, std::size_t& next) const {
    const char32_t e = m_pattern[p];
    next = p + 1;
    if (e == '?')
        return true;
    if (e == '#')
        return c >= '0' && c <= '9';
    if (e == '[' && m_close[p] != 0) {
        next = m_close[p] + 1;
        return matchList(p + 1, m_close[p], c);
    }
    return e == c;
}

bool JetPattern::matchList(std::size_t begin, std::size_t end, char32_t c) const {
    bool negate = false;
    if (begin < end && m_pattern[begin] == '!') {
        negate = true;
        ++begin;
    }
    bool found = false;
    for (std::size_t i = begin; i < end && !found; ++i) {
        // A '-' makes a range only with a character after it inside the list; in "[a-]" it is a
        // literal. The extra step of 2 passes over the '-' and the upper end.
        if (i + 2 < end && m_pattern[i + 1] == '-') {
            found = c >= m_pattern[i] && c <= m_pattern[i + 2];
            i += 2;
        } else {
            found = m_pattern[i] == c;
        }
    }
    return found != negate;
}

} // namespace data
