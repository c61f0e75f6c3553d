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
// The names are read once, when the finder is made: a finder serves one window, and the
// planner counts are read again with reloadPlanned when that window adds items. A search
// asks the index of the names' words (Food_word_index) which foods can match, on the
// connection the finder was made on, which must outlive it.
class FoodFinder final {
public:
    struct Food {
        std::int64_t code = 0;
        std::int64_t group = 0;
        std::string name;
        std::string groupName;
    };

    // Reads the foods and the planner's use of them on the connection.
    explicit FoodFinder(Connection& connection);

    void reloadPlanned(Connection& connection);

    // The indexes (into food()) of the foods matching the typed text, ranked; none for a text
    // without any word. A text that goes on from the last one searches only the last matches.
    std::vector<int> find(std::string_view typed) const;
    const Food& food(int index) const { return m_foods[static_cast<std::size_t>(index)].food; }
    int foodCount() const { return static_cast<int>(m_foods.size()); }

private:
    struct Entry {
        Food food;
        std::string folded;                                         // the name's words, each followed by '\0'
        std::vector<std::pair<std::uint32_t, std::uint32_t>> words; // offset and length in folded
        std::uint32_t initials = 0; // the first letters of the words, a bit each
        std::int64_t plannedCount = 0;
        std::int64_t plannedLast = 0; // the highest planner rowid of the food; 0 when never planned
    };

    // Whether the food at the index matches, and how well; added to matches when it does.
    struct Match {
        int index;
        bool firstWord;
        std::uint32_t wordsBetween; // words not typed before the last word typed
        std::uint32_t extraWords;   // words not typed
    };
    void match(int index, const std::vector<std::string>& wanted, std::uint32_t initials,
               std::vector<Match>& matches) const;
    // The indexes of the foods that the word index gives for the words, in order; none when
    // no word can be asked for.
    std::optional<std::vector<int>> indexed(const std::vector<std::string>& wanted) const;

    Connection* m_connection = nullptr;
    std::vector<Entry> m_foods;
    std::unordered_map<std::int64_t, int> m_indexOf; // into m_foods, by food code
    // The words of the last search and the foods they matched, unranked.
    mutable std::vector<std::string> m_lastWords;
    mutable std::vector<int> m_lastMatches;
};

// The names of the foods matching the typed text, ranked as FoodFinder ranks them.
std::vector<std::string> findFoodNames(Connection& connection, std::string_view typed);

} // namespace data
