#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

// Jet's Like on UTF-8 text, ignoring letter case: '*' any run of characters, '?' one
// character, '#' one digit, '[abc]' one of a list, '[a-z]' a range, '[!abc]' none of a
// list. The pattern must match the whole text; '[*]' stands for a literal '*'.
class JetPattern final {
public:
    explicit JetPattern(std::string_view pattern);
    bool matches(std::string_view text) const;

    // The runs of printable ASCII characters that the pattern takes as they stand, case-folded,
    // of at least `length` characters: every text it matches holds each of them. Only ASCII is
    // given, since an ASCII character of a text reads as itself even beside malformed UTF-8.
    std::vector<std::string> literalRuns(std::size_t length) const;

private:
    bool matchOne(std::size_t p, char32_t c, std::size_t& next) const;
    bool matchList(std::size_t begin, std::size_t end, char32_t c) const;

    bool matchesAsciiSubstring(std::string_view text, bool& decided) const;

    std::vector<char32_t> m_pattern; // case-folded code points
    // "*text*" with no other pattern character, all ASCII: the name search's usual form,
    // matched without decoding when the text is ASCII too.
    std::string m_substring;
    bool m_isSubstring = false;
    std::vector<std::size_t> m_close; // for each '[', the index of its ']' (or 0 when none)
};

inline bool jetLike(std::string_view pattern, std::string_view text) {
    return JetPattern(pattern).matches(text);
}

} // namespace data
