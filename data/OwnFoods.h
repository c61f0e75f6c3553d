#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

class Connection;

// The user's own foods: rows of Food_nam, Nutr_amt, Measure and Conv_fac like every food,
// marked in Own_food, in a group of their own. Their codes and the codes of the portions
// they bring lie beyond those of every source the importer reads.
inline constexpr std::int64_t OwnFoodGroup = 1000;
inline constexpr std::string_view OwnFoodGroupName = "My Foods and Recipes";
inline constexpr std::int64_t FirstOwnCode = 1'000'000'000;

// A nutrient as the database names it, with its unit.
struct NutrientUnit {
    std::int64_t code = 0;
    std::string name;
    std::string unit;
};

// Every nutrient of the database, by name.
std::vector<NutrientUnit> nutrientUnits(Connection& connection);

struct OwnValue {
    std::int64_t nutrient = 0;
    double amount = 0; // per 100 g
};

struct OwnPortion {
    std::string name; // "1 slice"
    double grams = 0;
};

// An own food as typed: values per 100 g, only the known ones (an unknown value has no
// row, it is never zero), and its named portions beside "1 g" and "100 g", which every
// food has.
struct OwnFood {
    std::string name;
    std::vector<OwnValue> values;
    std::vector<OwnPortion> portions;
};

// A value typed for a serving of the given weight, per 100 g of the food.
double perHundredGrams(double perServing, double servingGrams);

// Refuses, with a data::Error that names what is wrong, a food without a name or with a
// tab or line break in it, a value that is negative, more than 100 g of a gram nutrient
// in 100 g of food, or energy above 900 kcal (3766 kJ) in 100 g, and a portion without a
// name, of no positive weight or listed twice.
void checkOwnFood(const OwnFood& food, const std::vector<NutrientUnit>& nutrients);

// The own food of that name, compared case-blind as the name search does: its name as
// stored, or nothing.
// A food of the code `except` is not counted (the one being edited).
std::optional<std::string> ownFoodNamed(Connection& connection, std::string_view name,
                                        std::int64_t except = 0);

// The code the next own food takes: past every food's, and never below FirstOwnCode.
std::int64_t nextOwnFoodCode(Connection& connection);

// Writes the rows of an own food under the given code, in the caller's transaction and
// unchecked: its name in the own group (added when missing), its values per 100 g and
// every portion given with its factor (its grams / 100), the gram portions too. A portion
// shares the measure of its text.
void writeOwnFoodRows(Connection& connection, std::int64_t code, const std::string& name,
                      const std::vector<OwnValue>& values,
                      const std::vector<std::pair<std::string, double>>& portionFactors);

// Gives an own food, in the caller's transaction, that name and those portions instead of
// the ones it had; its values stay.
void replaceOwnFoodRows(Connection& connection, std::int64_t code, const std::string& name,
                        const std::vector<std::pair<std::string, double>>& portionFactors);

// Checks the food as checkOwnFood does, refuses a name that another own food has (naming
// it), and stores the food in one transaction. Returns its code.
std::int64_t saveOwnFood(Connection& connection, const OwnFood& food);

// The own food of that code as the Food window shows it: its values per 100 g and its
// portions other than "1 g" and "100 g".
OwnFood readOwnFood(Connection& connection, std::int64_t code);

// Checks the food as saveOwnFood does and gives the own food of that code its name, values
// and portions in one transaction; every recipe that holds it is recomputed, and so every
// day's totals that plan them. A recipe is refused: its values come from its ingredients.
void updateOwnFood(Connection& connection, std::int64_t code, const OwnFood& food);

} // namespace data
