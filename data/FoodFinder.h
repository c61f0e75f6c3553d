#pragma once

#include "Connection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

// The words of a text as the food finder compares them: runs of letters and digits, folded
// as the program ignores letter case (CaseBlind.h) and with the accents of Latin letters
// taken off ("Crème brûlée" gives "creme", "brulee"); every other character parts words.
std::vector<std::string> searchWords(std::string_view text);

// Finds foods by the words a person types, as they type them. Every typed word must begin a
// word of the food's name, in any order ("milk whole" finds "Milk, whole, 3.25% milkfat").
// The matches come ranked so that the likely food is first: names whose first word is matched
// before the others; then names with fewer words that were not typed, those standing before
// the last typed word counted first ("milk whole" puts "Milk, whole, 3.25% milkfat, with
// added vitamin D" before "Milk, dry, whole"); then the foods planned before, more often
// first and then more recently (the planner row added last); then by name, ignoring case.
//
// The words of the names are read once, when the finder is made, and kept small: each
// distinct word once, and each name as the numbers of its words. The names themselves are
// read from the database as they are shown (food()). A search for a word that few names
// have asks the index of the names' words (Food_word_index) which foods can match; others
// look at every name's words, which is quicker than the index giving a quarter of the foods.
// A finder serves one window, and the planner counts are read again with reloadPlanned when
// that window adds items. The connection the finder was made on must outlive it.
class FoodFinder final {
public:
    struct Food {
        std::int64_t code = 0;
        std::int64_t group = 0;
        std::string name;
        std::string groupName;
    };

    // The foods that a search found, ranked only as far as they are read: a first letter
    // matches a quarter of the foods, and a list shows a screenful of them.
    class Matches {
    public:
        int count() const { return static_cast<int>(m_matches.size()); }
        // The index (into food()) of the match at the rank, 0 being the likely food.
        int at(int rank) const;
        // The rank of the food at the index among the matches, or -1.
        int rankOf(int index) const;

    private:
        friend class FoodFinder;
        // Smaller is likelier in both, compared in turn: how well the name matched, then how
        // the food was planned and its place in the order of names.
        struct Match {
            std::uint64_t fit = 0;
            std::uint64_t standing = 0;
            bool operator<(const Match& other) const {
                return fit != other.fit ? fit < other.fit : standing < other.standing;
            }
            int index() const { return static_cast<int>(standing & 0xFFFFFFFFu); }
        };
        // The first m_ranked matches are in their order; the rest follow in any order.
        mutable std::vector<Match> m_matches;
        mutable std::size_t m_ranked = 0;
    };

    // Reads the foods and the planner's use of them on the connection.
    explicit FoodFinder(Connection& connection);

    void reloadPlanned(Connection& connection);

    // The foods matching the typed text; none for a text without any word. A text that goes
    // on from the last one searches only the last matches.
    Matches search(std::string_view typed) const;
    // The same, every match ranked.
    std::vector<int> find(std::string_view typed) const;

    // The food at the index, its name read from the database.
    Food food(int index) const;
    std::int64_t code(int index) const { return m_foods[static_cast<std::size_t>(index)].code; }
    const std::string& groupName(int index) const {
        return m_groups[m_foods[static_cast<std::size_t>(index)].group].name;
    }
    int foodCount() const { return static_cast<int>(m_foods.size()); }
    // The index of the food of exactly that name and group name, if there is one.
    std::optional<int> foodNamed(const std::string& name, const std::string& groupName) const;

private:
    // The foods in the order of their names (ignoring case, then by code), so that the index
    // of a food is its place in that order.
    struct Entry {
        std::int64_t code = 0;
        std::uint32_t words = 0;     // where the numbers of its words start in m_nameWords
        std::uint32_t wordCount = 0; // how many
        std::uint32_t group = 0;     // into m_groups
        std::uint32_t planned = 0;   // its place among the planned foods; past them when never planned
    };
    struct Group {
        std::int64_t code = 0;
        std::string name;
    };
    // The run of word places that a typed word begins.
    struct WordRange {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
        bool holds(std::uint32_t place) const { return place >= first && place < end; }
    };

    void readGroups(Connection& connection);
    void readNames(Connection& connection);
    void placeWords(const std::unordered_map<std::string, std::uint32_t>& numberOf,
                    const std::vector<std::uint32_t>& uses);
    WordRange wordsBegunBy(std::string_view typed) const;
    std::string_view word(std::uint32_t place) const;
    // Whether the food's words begin with every letter that the typed words begin with (a
    // bit each, as in m_initials).
    bool hasInitials(int index, std::uint32_t initials) const {
        return (m_initials[static_cast<std::size_t>(index)] & initials) == initials;
    }
    // Adds the food at the index to matches if its name has every wanted word, with how well.
    void match(int index, const std::vector<WordRange>& wanted, std::vector<Matches::Match>& matches) const;
    // The indexes of the foods that the word index gives for the words, in order; none when
    // no word can be asked for or the index would give many.
    std::optional<std::vector<int>> indexed(const std::vector<std::string>& words,
                                            const std::vector<WordRange>& wanted) const;
    int indexOfCode(std::int64_t code) const;

    Connection* m_connection = nullptr;
    std::vector<Group> m_groups; // by code
    // Every distinct word of the names, numbered as they came (m_nameWords holds the numbers)
    // and placed in byte order, so that the words one typed word begins have consecutive
    // places: the word at a place is m_wordText from m_wordStart[place] to
    // m_wordStart[place + 1]; m_usesBefore[place] counts the words of the names at the
    // places before it.
    std::vector<std::uint32_t> m_placeOf; // by number
    std::string m_wordText;
    std::vector<std::uint32_t> m_wordStart;
    std::vector<std::uint32_t> m_usesBefore;
    // The numbers of each name's words in turn, seven bits to a byte.
    std::string m_nameWords;
    std::vector<Entry> m_foods;
    std::vector<std::uint32_t> m_initials; // of each food, the first letters of its words, a bit each
    std::vector<std::uint32_t> m_byCode;   // the indexes of the foods in the order of their codes
    // The words of the last search and the foods they matched, unranked.
    mutable std::vector<std::string> m_lastWords;
    mutable std::vector<int> m_lastMatches;
};

// The names of the foods matching the typed text, ranked as FoodFinder ranks them.
std::vector<std::string> findFoodNames(Connection& connection, std::string_view typed);

} // namespace data
