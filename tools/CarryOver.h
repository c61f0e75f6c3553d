#pragma once

#include "FoodData.h"
#include "data/Value.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace data {
class Connection;
}

namespace importer {

// The user's own rows of a database that is being replaced: the own foods with their values
// and portions, the meal planner's list (the open day of the diary, each row with its meal),
// the diary's other days and its undo history, and the last nutrient selection, taken into
// the new database where their food or nutrient still exists, and the program's settings.
// An own food keeps its code unless the new data has a food of that code; it then takes one
// past every code, and the rows that plan it follow it there.
//
// From the read until it ends, a carry-over holds the write lock of the database it read,
// so the rows it holds stay the rows of that file: the program's writes wait for it, and
// the new file can take the old one's place meanwhile with no write of the program lost or
// half done (no journal of the old file is then left to be played back into the new one).
class CarryOver final {
public:
    struct Counts {
        std::size_t plannerKept = 0;
        std::size_t plannerDropped = 0;
        std::size_t selectionKept = 0;
        std::size_t selectionDropped = 0;
        // The diary's days other than the open one: a day is dropped when none of its items is
        // kept.
        std::size_t daysKept = 0;
        std::size_t daysDropped = 0;
        std::size_t itemsKept = 0;
        std::size_t itemsDropped = 0;
        std::size_t ownFoods = 0;
        std::size_t ownFoodsRecoded = 0; // under a new code
        // The own foods' values of a nutrient the new data lacks (or holds in another unit),
        // which are not carried over: by the nutrient's name and unit in the old data, the
        // number of own foods that had one.
        std::map<std::string, std::size_t> ownValuesDropped;
        std::size_t recipes = 0;
        std::size_t ingredientsDropped = 0; // whose food the new data lacks
    };

    // Nothing to carry over: there is no database yet.
    CarryOver() = default;
    CarryOver(CarryOver&&) noexcept;
    CarryOver& operator=(CarryOver&&) noexcept;
    ~CarryOver();
    // Locks an existing database for writing, waiting up to `wait` for a write of the
    // program to end, and reads its rows. The program's last unfinished write, if it died in
    // one, is rolled back first. A database that cannot be read, or that the program keeps
    // locked, stops the import, which then leaves it as it is.
    static CarryOver readFrom(const std::filesystem::path& database, std::chrono::milliseconds wait);

    bool hasDatabase() const { return m_hasDatabase; }
    // Inserts the rows whose food (planner) or nutrient (selection) the new data has.
    Counts writeTo(data::Connection& connection, const FoodData& data) const;

private:
    // The new code of each food of the old database that the new one has: an imported food's
    // is the same, an own food's the one it is written under.
    using FoodCodes = std::unordered_map<std::int64_t, std::int64_t>;

    void writeOwnFoodsTo(data::Connection& connection, const FoodData& data, FoodCodes& codes,
                         Counts& counts) const;
    void writeRecipesTo(data::Connection& connection, const FoodCodes& codes, Counts& counts) const;
    void writeDiaryTo(data::Connection& connection, const FoodCodes& codes, Counts& counts) const;

    struct OwnFood {
        std::int64_t code = 0;
        std::string name;
        std::vector<std::pair<std::int64_t, double>> values;  // NT_C, NT_VALUE
        std::vector<std::pair<std::string, double>> portions; // MSR_MN_E, CONV_FAC
    };
    struct OldNutrient {
        std::string name;
        std::string unit;
    };

    bool m_hasDatabase = false;
    std::unique_ptr<data::Connection> m_lock; // in a write transaction that is never committed
    // Amount, CONV_C, FD_C, FD_GRP_C as stored, and the row's meal (null before the diary).
    std::vector<std::array<data::Value, 5>> m_planner;
    data::Value m_openDay;
    // Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C.
    std::vector<std::array<data::Value, 7>> m_diary;
    // Step, Day, Action; and Step, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C.
    std::vector<std::array<data::Value, 3>> m_steps;
    std::vector<std::array<data::Value, 7>> m_stepItems;
    std::vector<data::Value> m_selection;
    std::vector<std::pair<data::Value, data::Value>> m_settings; // Name, Value
    std::vector<OwnFood> m_ownFoods;
    std::unordered_map<std::int64_t, OldNutrient> m_nutrients; // of the old data, by NT_C
    std::vector<std::array<data::Value, 3>> m_recipes;         // FD_C, Weight, Servings
    // Recipe, Position, FD_C, Amount, CONV_C, and the text of the measure MSR_C.
    std::vector<std::array<data::Value, 6>> m_ingredients;
};

} // namespace importer
