#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data {

class Connection;

// The user's own foods and recipes as the My Foods window lists them, by name.
struct MyFood {
    std::int64_t code = 0;
    std::string name;
    bool recipe = false;
};
std::vector<MyFood> myFoods(Connection& connection);

// Where a food is used: the days that plan it (the open day among them) and the recipes that
// hold it directly.
struct FoodUse {
    std::size_t days = 0;
    std::size_t recipes = 0;
};
FoodUse foodUse(Connection& connection, std::int64_t food);

// Stores a copy of an own food or recipe under the first free name "<name> (copy)",
// "<name> (copy 2)", ...; returns its code.
std::int64_t duplicateOwnFood(Connection& connection, std::int64_t code);

// Deletes an own food or recipe in one transaction, and takes it out of every day (the undo
// history included) and every recipe that holds it, which are recomputed; so nothing is left
// pointing at a food that is gone.
void deleteOwnFood(Connection& connection, std::int64_t code);

} // namespace data
