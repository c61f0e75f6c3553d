#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data {

class Connection;

// One ingredient of a recipe, held as a planner row is: an amount of one of the food's
// portions, whose factor scales the food's values per 100 g.
struct Ingredient {
    std::int64_t food = 0;
    double amount = 0;
    double factor = 0;        // CONV_FAC of the portion: its grams / 100
    std::int64_t measure = 0; // the portion's MSR_C, 0 when not known
    // As the database names them, for showing; not written.
    std::string foodName{};
    std::string portionName{};

    double grams() const { return amount * factor * 100; }
};

// A recipe as the user makes it. Weight is the weight after cooking in grams, 0 for the sum
// of the ingredients' grams.
struct Recipe {
    std::string name;
    std::vector<Ingredient> ingredients;
    double weight = 0;
    double servings = 1;
};

double ingredientGrams(const std::vector<Ingredient>& ingredients);

// Whether the food is a recipe.
bool isRecipe(Connection& connection, std::int64_t food);

// The recipe of that code with its ingredients, their food and portion names filled in.
Recipe readRecipe(Connection& connection, std::int64_t code);

// Stores a new recipe (no code) or replaces the one of that code, in one transaction: its
// name, its ingredients, its portions "1 serving", "1 g" and "100 g", and its values per
// 100 g, the ingredients' totals over its weight. Then every recipe that holds it, directly
// or through another, is recomputed, and so every day's totals that plan them. Refuses, with
// a data::Error that says why, a recipe without a name, ingredients, weight or servings, a
// name another own food has, and one that would hold itself, naming the whole cycle.
// Returns the recipe's code.
std::int64_t saveRecipe(Connection& connection, const Recipe& recipe, std::optional<std::int64_t> code = {});

// Recomputes, in the caller's transaction, the values of every recipe that holds the food,
// directly or through other recipes, each after the recipes it holds.
void recomputeRecipesHolding(Connection& connection, std::int64_t food);

// Recomputes, in the caller's transaction, those recipes and every recipe that holds one of
// them or the food (0 for none), each after the recipes it holds.
void recomputeRecipes(Connection& connection, const std::vector<std::int64_t>& recipes,
                      std::int64_t food = 0);

// Recomputes every recipe, each after the recipes it holds: after a new import.
void recomputeAllRecipes(Connection& connection);

} // namespace data
