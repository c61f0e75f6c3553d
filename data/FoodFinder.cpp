#include "FoodFinder.h"

#include "CaseBlind.h"
#include "Queries.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

namespace data {

namespace {

// The letters, without accents, of a case-folded Latin letter of Latin-1 or Latin
// Extended-A; empty when the code point is none of them.
std::string_view baseLetters(char32_t c) {
    struct Range {
        char32_t first, last;
        const char* base;
    };
    static constexpr Range Ranges[] = {
        {0xDF, 0xDF, "ss"},  {0xE0, 0xE5, "a"},    {0xE6, 0xE6, "ae"},  {0xE7, 0xE7, "c"},
        {0xE8, 0xEB, "e"},   {0xEC, 0xEF, "i"},    {0xF0, 0xF0, "d"},   {0xF1, 0xF1, "n"},
        {0xF2, 0xF6, "o"},   {0xF8, 0xF8, "o"},    {0xF9, 0xFC, "u"},   {0xFD, 0xFD, "y"},
        {0xFE, 0xFE, "th"},  {0xFF, 0xFF, "y"},    {0x100, 0x105, "a"}, {0x106, 0x10D, "c"},
        {0x10E, 0x111, "d"}, {0x112, 0x11B, "e"},  {0x11C, 0x123, "g"}, {0x124, 0x127, "h"},
        {0x128, 0x131, "i"}, {0x132, 0x133, "ij"}, {0x134, 0x135, "j"}, {0x136, 0x138, "k"},
        {0x139, 0x142, "l"}, {0x143, 0x14B, "n"},  {0x14C, 0x151, "o"}, {0x152, 0x153, "oe"},
        {0x154, 0x159, "r"}, {0x15A, 0x161, "s"},  {0x162, 0x167, "t"}, {0x168, 0x173, "u"},
        {0x174, 0x175, "w"}, {0x176, 0x178, "y"},  {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"},
    };
    for (const Range& range : Ranges)
        if (c >= range.first && c <= range.last)
            return range.base;
    return {};
}

// Letters and digits make words; ASCII and Latin-1 punctuation and signs part them. Any
// other script's characters count as letters.
bool isWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return c >= 0xC0 ? (c != 0xD7 && c != 0xF7) : false;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Calls word(text) for each word of the text, folded and without accents.
template <class WordFound> void forEachWord(std::string_view text, WordFound&& wordFound) {
    thread_local std::vector<char32_t> points;
    decodeFolded(text, points);
    std::string word;
    for (const char32_t c : points) {
        if (const std::string_view base = baseLetters(c); !base.empty()) {
            word += base;
        } else if (isWordCharacter(c)) {
            appendUtf8(word, c);
        } else if (!word.empty()) {
            wordFound(word);
            word.clear();
        }
    }
    if (!word.empty())
        wordFound(word);
}

bool startsWith(std::string_view word, std::string_view prefix) {
    return word.size() >= prefix.size() && std::memcmp(word.data(), prefix.data(), prefix.size()) == 0;
}

// The bit of a word's first byte in a food's set of initials: letters a to z, then one for
// any other.
std::uint32_t initialBit(char first) {
    return first >= 'a' && first <= 'z' ? 1u << (first - 'a') : 1u << 26;
}

// Whether every word of wanted refines the word at its place in last (typing on makes a word
// longer or adds one): the names that match wanted are then among those that matched last.
bool refines(const std::vector<std::string>& wanted, const std::vector<std::string>& last) {
    if (last.empty() || wanted.size() < last.size())
        return false;
    for (std::size_t i = 0; i < last.size(); ++i)
        if (!startsWith(wanted[i], last[i]))
            return false;
    return true;
}

} // namespace

std::vector<std::string> searchWords(std::string_view text) {
    std::vector<std::string> words;
    forEachWord(text, [&](const std::string& word) { words.push_back(word); });
    return words;
}

FoodFinder::FoodFinder(Connection& connection)
    : m_connection(&connection) {
    Statement names = prepare(connection, queries::findableFoods());
    while (names.step()) {
        Entry entry;
        entry.food.code = names.column(0).toInteger();
        entry.food.name = names.column(1).toText();
        entry.food.group = names.column(2).toInteger();
        entry.food.groupName = names.column(3).toText();
        forEachWord(entry.food.name, [&](const std::string& word) {
            entry.words.emplace_back(static_cast<std::uint32_t>(entry.folded.size()),
                                     static_cast<std::uint32_t>(word.size()));
            entry.folded += word;
            entry.folded.push_back('\0');
            entry.initials |= initialBit(word[0]);
        });
        m_indexOf.emplace(entry.food.code, static_cast<int>(m_foods.size()));
        m_foods.push_back(std::move(entry));
    }
    reloadPlanned(connection);
}

void FoodFinder::reloadPlanned(Connection& connection) {
    std::unordered_map<std::int64_t, std::pair<std::int64_t, std::int64_t>> use;
    Statement planned = prepare(connection, queries::plannedFoods());
    while (planned.step())
        use[planned.column(0).toInteger()] = {planned.column(1).toInteger(), planned.column(2).toInteger()};
    for (Entry& entry : m_foods) {
        const auto found = use.find(entry.food.code);
        entry.plannedCount = found == use.end() ? 0 : found->second.first;
        entry.plannedLast = found == use.end() ? 0 : found->second.second;
    }
}

void FoodFinder::match(int index, const std::vector<std::string>& wanted, std::uint32_t initials,
                       std::vector<Match>& matches) const {
    const Entry& entry = m_foods[static_cast<std::size_t>(index)];
    if ((entry.initials & initials) != initials)
        return;
    std::uint64_t matched = 0; // words past the 64th count as not typed
    std::size_t last = 0;
    // Each typed word stands for the first word of the name that it begins.
    for (const std::string& word : wanted) {
        std::size_t w = 0;
        while (
            w < entry.words.size() &&
            !(entry.folded[entry.words[w].first] == word[0] &&
              startsWith(std::string_view(entry.folded.data() + entry.words[w].first, entry.words[w].second),
                         word)))
            ++w;
        if (w == entry.words.size())
            return;
        if (w < 64)
            matched |= std::uint64_t{1} << w;
        last = std::max(last, w);
    }
    const auto typedWords = static_cast<std::uint32_t>(std::popcount(matched));
    const std::uint64_t before = last >= 64 ? matched : matched & ((std::uint64_t{1} << last) - 1);
    matches.push_back({index, (matched & 1) != 0,
                       static_cast<std::uint32_t>(std::min<std::size_t>(last, 64)) -
                           static_cast<std::uint32_t>(std::popcount(before)),
                       static_cast<std::uint32_t>(entry.words.size()) - typedWords});
}

std::optional<std::vector<int>> FoodFinder::indexed(const std::vector<std::string>& wanted) const {
    // The index's words are the finder's as long as they are letters a to z and digits; a
    // word with any other letter is left to the finder's own matching.
    std::string match;
    for (const std::string& word : wanted) {
        if (!std::all_of(word.begin(), word.end(),
                         [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
            continue;
        match += (match.empty() ? "\"" : " AND \"") + word + "\"*";
    }
    if (match.empty())
        return std::nullopt;
    std::vector<int> indexes;
    Statement found = prepare(*m_connection, queries::foodsWithWords(match));
    while (found.step())
        if (const auto at = m_indexOf.find(found.column(0).toInteger()); at != m_indexOf.end())
            indexes.push_back(at->second);
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

std::vector<int> FoodFinder::find(std::string_view typed) const {
    std::vector<std::string> wanted = searchWords(typed);
    if (wanted.empty())
        return {};
    std::uint32_t initials = 0;
    for (const std::string& word : wanted)
        initials |= initialBit(word[0]);
    std::vector<Match> matches;
    // Typing on only narrows the last matches down.
    if (refines(wanted, m_lastWords)) {
        for (const int index : m_lastMatches)
            match(index, wanted, initials, matches);
    } else if (const auto candidates = indexed(wanted)) {
        for (const int index : *candidates)
            match(index, wanted, initials, matches);
    } else {
        for (std::size_t i = 0; i < m_foods.size(); ++i)
            match(static_cast<int>(i), wanted, initials, matches);
    }
    m_lastWords = std::move(wanted);
    m_lastMatches.clear();
    for (const Match& found : matches)
        m_lastMatches.push_back(found.index);
    std::sort(matches.begin(), matches.end(), [this](const Match& a, const Match& b) {
        if (a.firstWord != b.firstWord)
            return a.firstWord;
        if (a.wordsBetween != b.wordsBetween)
            return a.wordsBetween < b.wordsBetween;
        if (a.extraWords != b.extraWords)
            return a.extraWords < b.extraWords;
        const Entry& x = m_foods[static_cast<std::size_t>(a.index)];
        const Entry& y = m_foods[static_cast<std::size_t>(b.index)];
        if (x.plannedCount != y.plannedCount)
            return x.plannedCount > y.plannedCount;
        if (x.plannedLast != y.plannedLast)
            return x.plannedLast > y.plannedLast;
        if (const int order = compareCaseBlind(x.food.name, y.food.name); order != 0)
            return order < 0;
        return x.food.code < y.food.code;
    });
    std::vector<int> ranked;
    ranked.reserve(matches.size());
    for (const Match& match : matches)
        ranked.push_back(match.index);
    return ranked;
}

std::vector<std::string> findFoodNames(Connection& connection, std::string_view typed) {
    const FoodFinder finder(connection);
    std::vector<std::string> names;
    for (const int index : finder.find(typed))
        names.push_back(finder.food(index).name);
    return names;
}

} // namespace data
