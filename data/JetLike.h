#pragma once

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

private:
    bool matchOne(std::size_t p, char32_t c, std::size_t& next) const;
    bool matchList(std::size_t begin, std::size_t end, char32_t c) const;

    std::vector<char32_t> m_pattern;  // case-folded code points
    std::vector<std::size_t> m_close; // for each '[', the index of its ']' (or 0 when none)
};

inline bool jetLike(std::string_view pattern, std::string_view text) {
    return JetPattern(pattern).matches(text);
}

} // namespace data
