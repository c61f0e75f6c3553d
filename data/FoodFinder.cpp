#include "FoodFinder.h"

#include "CaseBlind.h"
#include "Queries.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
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
    // Most letters of food names are ASCII: they are none of the ranges.
    if (c < Ranges[0].first || c > std::end(Ranges)[-1].last)
        return {};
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

// The numbers of a name's words are kept seven bits to a byte, the low bits first, each
// byte but a number's last with its top bit set: most words of food names are among the
// first 16,384 in byte order, and two bytes hold them.
void appendNumber(std::string& out, std::uint32_t number) {
    for (; number >= 0x80; number >>= 7)
        out.push_back(static_cast<char>((number & 0x7F) | 0x80));
    out.push_back(static_cast<char>(number));
}

std::uint32_t readNumber(const unsigned char*& at) {
    std::uint32_t number = 0;
    for (unsigned shift = 0;; shift += 7) {
        const unsigned char byte = *at++;
        number |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return number;
    }
}

// The bits set in a set of a name's words that typed words stand for, a few: one by one, as
// the portable build has no instruction for it and the library's count is a call.
std::uint32_t bitCount(std::uint64_t bits) {
    std::uint32_t count = 0;
    for (; bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

} // namespace

std::vector<std::string> searchWords(std::string_view text) {
    std::vector<std::string> words;
    forEachWord(text, [&](const std::string& word) { words.push_back(word); });
    return words;
}

int FoodFinder::Matches::at(int rank) const {
    const auto asked = static_cast<std::size_t>(rank) + 1;
    if (asked > m_ranked) {
        // At least a screenful more, and at least as many again as are ranked, so that paging
        // through every match sorts them about once.
        constexpr std::size_t Screenful = 100;
        std::size_t upTo = std::max({asked, 2 * m_ranked, Screenful});
        if (upTo >= m_matches.size() / 2)
            upTo = m_matches.size();
        const auto rest = m_matches.begin() + static_cast<std::ptrdiff_t>(m_ranked);
        if (upTo == m_matches.size())
            std::sort(rest, m_matches.end());
        else
            std::partial_sort(rest, m_matches.begin() + static_cast<std::ptrdiff_t>(upTo), m_matches.end());
        m_ranked = upTo;
    }
    return m_matches[static_cast<std::size_t>(rank)].index();
}

int FoodFinder::Matches::rankOf(int index) const {
    const auto found = std::find_if(m_matches.begin(), m_matches.end(),
                                    [index](const Match& match) { return match.index() == index; });
    if (found == m_matches.end())
        return -1;
    return static_cast<int>(std::count_if(m_matches.begin(), m_matches.end(),
                                          [&](const Match& match) { return match < *found; }));
}

FoodFinder::FoodFinder(Connection& connection)
    : m_connection(&connection) {
    readGroups(connection);
    readNames(connection);
    m_byCode.resize(m_foods.size());
    for (std::uint32_t i = 0; i < m_byCode.size(); ++i)
        m_byCode[i] = i;
    std::sort(m_byCode.begin(), m_byCode.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_foods[a].code < m_foods[b].code; });
    reloadPlanned(connection);
}

void FoodFinder::readGroups(Connection& connection) {
    Statement groups = prepare(connection, queries::foodGroupNames());
    while (groups.step())
        m_groups.push_back({groups.column(0).toInteger(), groups.column(1).toText()});
}

// Reads the names in their order, numbering their words as they come.
void FoodFinder::readNames(Connection& connection) {
    Statement count = prepare(connection, queries::foodCount());
    if (count.step()) {
        m_foods.reserve(static_cast<std::size_t>(count.column(0).toInteger()));
        m_initials.reserve(m_foods.capacity());
    }
    std::unordered_map<std::string, std::uint32_t> numberOf;
    std::vector<std::uint32_t> uses; // of each word, by number
    Statement names = prepare(connection, queries::findableFoods());
    while (names.step()) {
        const std::int64_t group = names.column(2).toInteger();
        Entry entry;
        entry.code = names.column(0).toInteger();
        entry.words = static_cast<std::uint32_t>(m_nameWords.size());
        entry.group = static_cast<std::uint32_t>(
            std::lower_bound(m_groups.begin(), m_groups.end(), group,
                             [](const Group& g, std::int64_t code) { return g.code < code; }) -
            m_groups.begin());
        std::uint32_t initials = 0;
        forEachWord(names.column(1).toText(), [&](const std::string& word) {
            const auto number = numberOf.try_emplace(word, static_cast<std::uint32_t>(numberOf.size())).first;
            if (number->second == uses.size())
                uses.push_back(0);
            ++uses[number->second];
            appendNumber(m_nameWords, number->second);
            ++entry.wordCount;
            initials |= initialBit(word[0]);
        });
        m_foods.push_back(entry);
        m_initials.push_back(initials);
    }
    placeWords(numberOf, uses);
}

void FoodFinder::placeWords(const std::unordered_map<std::string, std::uint32_t>& numberOf,
                            const std::vector<std::uint32_t>& uses) {
    std::vector<const std::pair<const std::string, std::uint32_t>*> words;
    words.reserve(numberOf.size());
    for (const auto& word : numberOf)
        words.push_back(&word);
    std::sort(words.begin(), words.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    m_placeOf.resize(words.size());
    m_usesBefore.push_back(0);
    for (std::size_t place = 0; place < words.size(); ++place) {
        m_placeOf[words[place]->second] = static_cast<std::uint32_t>(place);
        m_wordStart.push_back(static_cast<std::uint32_t>(m_wordText.size()));
        m_wordText += words[place]->first;
        m_usesBefore.push_back(m_usesBefore.back() + uses[words[place]->second]);
    }
    m_wordStart.push_back(static_cast<std::uint32_t>(m_wordText.size()));
}

void FoodFinder::reloadPlanned(Connection& connection) {
    struct Use {
        std::int64_t count = 0;
        std::int64_t last = 0;
        int index = 0;
    };
    std::vector<Use> planned;
    Statement use = prepare(connection, queries::plannedFoods());
    while (use.step())
        if (const int index = indexOfCode(use.column(0).toInteger()); index >= 0)
            planned.push_back({use.column(1).toInteger(), use.column(2).toInteger(), index});
    // More often first, then more recently; the last planner row of a food is its own.
    std::sort(planned.begin(), planned.end(), [](const Use& a, const Use& b) {
        return a.count != b.count ? a.count > b.count : a.last > b.last;
    });
    for (Entry& entry : m_foods)
        entry.planned = static_cast<std::uint32_t>(planned.size());
    for (std::size_t i = 0; i < planned.size(); ++i)
        m_foods[static_cast<std::size_t>(planned[i].index)].planned = static_cast<std::uint32_t>(i);
}

std::string_view FoodFinder::word(std::uint32_t place) const {
    return std::string_view(m_wordText)
        .substr(m_wordStart[place], m_wordStart[place + 1] - m_wordStart[place]);
}

FoodFinder::WordRange FoodFinder::wordsBegunBy(std::string_view typed) const {
    // The first number in [from, to) for which passes is false, passes being true before it.
    const auto partitionPoint = [](std::uint32_t from, std::uint32_t to, auto&& passes) {
        while (from < to) {
            const std::uint32_t middle = from + (to - from) / 2;
            if (passes(middle))
                from = middle + 1;
            else
                to = middle;
        }
        return from;
    };
    const auto wordCount = static_cast<std::uint32_t>(m_wordStart.size() - 1);
    const std::uint32_t first =
        partitionPoint(0, wordCount, [&](std::uint32_t place) { return word(place) < typed; });
    const std::uint32_t end =
        partitionPoint(first, wordCount, [&](std::uint32_t place) { return startsWith(word(place), typed); });
    return {first, end};
}

void FoodFinder::match(int index, const std::vector<WordRange>& wanted,
                       std::vector<Matches::Match>& matches) const {
    const Entry& entry = m_foods[static_cast<std::size_t>(index)];
    const auto* numbers = reinterpret_cast<const unsigned char*>(m_nameWords.data()) + entry.words;
    std::uint64_t matched = 0; // words past the 64th count as not typed
    std::uint32_t last = 0;
    if (wanted.size() == 1) {
        // One typed word, as every search begins: the first word it begins is all there is to it.
        const unsigned char* at = numbers;
        while (last < entry.wordCount && !wanted[0].holds(m_placeOf[readNumber(at)]))
            ++last;
        if (last == entry.wordCount)
            return;
        if (last < 64)
            matched = std::uint64_t{1} << last;
    }
    // Each typed word stands for the first word of the name that it begins; 64 typed words
    // are looked for at a time.
    for (std::size_t from = 0; wanted.size() > 1 && from < wanted.size(); from += 64) {
        const std::size_t count = std::min<std::size_t>(64, wanted.size() - from);
        std::uint64_t pending = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        const unsigned char* at = numbers;
        for (std::uint32_t w = 0; w < entry.wordCount && pending != 0; ++w) {
            const std::uint32_t place = m_placeOf[readNumber(at)];
            for (std::uint64_t left = pending; left != 0; left &= left - 1) {
                const int typed = std::countr_zero(left);
                if (!wanted[from + static_cast<std::size_t>(typed)].holds(place))
                    continue;
                pending &= ~(std::uint64_t{1} << typed);
                if (w < 64)
                    matched |= std::uint64_t{1} << w;
                last = std::max(last, w);
            }
        }
        if (pending != 0)
            return;
    }
    const std::uint32_t typedWords = bitCount(matched);
    const std::uint64_t before = last >= 64 ? matched : matched & ((std::uint64_t{1} << last) - 1);
    const std::uint64_t wordsBetween = std::min<std::uint32_t>(last, 64) - bitCount(before);
    const std::uint64_t extraWords = entry.wordCount - typedWords;
    matches.push_back({((matched & 1) != 0 ? 0 : std::uint64_t{1} << 63) | wordsBetween << 32 | extraWords,
                       std::uint64_t{entry.planned} << 32 | static_cast<std::uint32_t>(index)});
}

int FoodFinder::indexOfCode(std::int64_t code) const {
    const auto found =
        std::lower_bound(m_byCode.begin(), m_byCode.end(), code,
                         [this](std::uint32_t i, std::int64_t c) { return m_foods[i].code < c; });
    return found != m_byCode.end() && m_foods[*found].code == code ? static_cast<int>(*found) : -1;
}

std::optional<std::vector<int>> FoodFinder::indexed(const std::vector<std::string>& words,
                                                    const std::vector<WordRange>& wanted) const {
    // The index's words are the finder's as long as they are letters a to z and digits; a
    // word with any other letter is left to the finder's own matching.
    std::string match;
    std::uint32_t fewest = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!std::all_of(words[i].begin(), words[i].end(),
                         [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
            continue;
        match += (match.empty() ? "\"" : " AND \"") + words[i] + "\"*";
        fewest = std::min(fewest, m_usesBefore[wanted[i].end] - m_usesBefore[wanted[i].first]);
    }
    // The index gives its foods in about the time the finder looks at 30 names: it is asked
    // only when it leaves few of them, as a rare word does, and not for a common first letter.
    if (match.empty() || fewest > m_foods.size() / 32)
        return std::nullopt;
    std::vector<int> indexes;
    Statement found = prepare(*m_connection, queries::foodsWithWords(match));
    while (found.step())
        if (const int index = indexOfCode(found.column(0).toInteger()); index >= 0)
            indexes.push_back(index);
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

FoodFinder::Matches FoodFinder::search(std::string_view typed) const {
    std::vector<std::string> words = searchWords(typed);
    Matches found;
    if (words.empty())
        return found;
    std::vector<WordRange> wanted;
    std::uint32_t initials = 0;
    for (const std::string& word : words) {
        wanted.push_back(wordsBegunBy(word));
        initials |= initialBit(word[0]);
    }
    const bool matchable = std::none_of(wanted.begin(), wanted.end(),
                                        [](const WordRange& range) { return range.first == range.end; });
    std::vector<Matches::Match>& matches = found.m_matches;
    if (!matchable) {
        // A typed word that begins no word of any name.
    } else if (refines(words, m_lastWords)) {
        // Typing on only narrows the last matches down.
        matches.reserve(m_lastMatches.size());
        for (const int index : m_lastMatches)
            if (hasInitials(index, initials))
                match(index, wanted, matches);
    } else if (const auto candidates = indexed(words, wanted)) {
        for (const int index : *candidates)
            if (hasInitials(index, initials))
                match(index, wanted, matches);
    } else {
        matches.reserve(static_cast<std::size_t>(
            std::count_if(m_initials.begin(), m_initials.end(),
                          [initials](std::uint32_t some) { return (some & initials) == initials; })));
        for (std::size_t i = 0; i < m_foods.size(); ++i)
            if ((m_initials[i] & initials) == initials)
                match(static_cast<int>(i), wanted, matches);
    }
    m_lastWords = std::move(words);
    m_lastMatches.clear();
    m_lastMatches.reserve(matches.size());
    for (const Matches::Match& match : matches)
        m_lastMatches.push_back(match.index());
    return found;
}

std::vector<int> FoodFinder::find(std::string_view typed) const {
    const Matches found = search(typed);
    std::vector<int> ranked;
    ranked.reserve(static_cast<std::size_t>(found.count()));
    for (int rank = 0; rank < found.count(); ++rank)
        ranked.push_back(found.at(rank));
    return ranked;
}

FoodFinder::Food FoodFinder::food(int index) const {
    const Entry& entry = m_foods[static_cast<std::size_t>(index)];
    const Group& group = m_groups[entry.group];
    Food food{entry.code, group.code, {}, group.name};
    Statement name = prepare(*m_connection, queries::foodName(entry.code));
    if (name.step())
        food.name = name.column(0).toText();
    return food;
}

std::optional<int> FoodFinder::foodNamed(const std::string& name, const std::string& groupName) const {
    Statement named = prepare(*m_connection, queries::foodNamed(name, groupName));
    if (!named.step())
        return std::nullopt;
    const int index = indexOfCode(named.column(0).toInteger());
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

std::vector<std::string> findFoodNames(Connection& connection, std::string_view typed) {
    const FoodFinder finder(connection);
    std::vector<std::string> names;
    for (const int index : finder.find(typed))
        names.push_back(finder.food(index).name);
    return names;
}

} // namespace data
