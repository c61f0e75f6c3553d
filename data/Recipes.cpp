/*
 * Stores recipes as foods of their own and keeps their nutrient values per 100 g worked out from
 * their ingredients. An ingredient may itself be a recipe, so the recipes form a graph that must
 * stay free of cycles. Saving checks the input, writes the food and ingredient rows, works out the
 * recipe's own values, then carries the change up to the recipes that hold it. That upward step
 * first collects the affected recipes and then recomputes them inner ones first, because each
 * calculation reads the stored values of its ingredients. Saving opens its own transaction, while
 * the recompute functions open none.
 */
#include "Recipes.h"

#include "Connection.h"
#include "Error.h"
#include "OwnFoods.h"
#include "Value.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace data {

namespace {

// Throws when the food is missing, which saveRecipe uses as an existence check, dropping the
// returned name.
std::string foodName(Connection& connection, std::int64_t food) {
    Statement name = connection.prepare("SELECT FD_NM_E FROM Food_nam WHERE FD_C = ?1");
    name.bind(1, Value(food));
    if (!name.step())
        throw Error("The database has no food of code " + std::to_string(food) + ".");
    return name.column(0).toText();
}

// The recipes that hold the food directly.
std::vector<std::int64_t> recipesHolding(Connection& connection, std::int64_t food) {
    std::vector<std::int64_t> recipes;
    Statement holding =
        connection.prepare("SELECT DISTINCT Recipe FROM Recipe_item WHERE FD_C = ?1 ORDER BY Recipe");
    holding.bind(1, Value(food));
    while (holding.step())
        recipes.push_back(holding.column(0).toInteger());
    return recipes;
}

// The recipes among a recipe's ingredients.
std::vector<std::int64_t> recipesIn(Connection& connection, std::int64_t recipe) {
    std::vector<std::int64_t> recipes;
    Statement in = connection.prepare("SELECT DISTINCT Recipe_item.FD_C FROM Recipe_item JOIN Recipe ON "
                                      "Recipe.FD_C = Recipe_item.FD_C WHERE Recipe_item.Recipe = ?1 "
                                      "ORDER BY Recipe_item.FD_C");
    in.bind(1, Value(recipe));
    while (in.step())
        recipes.push_back(in.column(0).toInteger());
    return recipes;
}

// A path of recipes from `from` down to `to` through their ingredients, both included.
bool pathTo(Connection& connection, std::int64_t from, std::int64_t to, std::vector<std::int64_t>& path,
            std::unordered_set<std::int64_t>& seen) {
    path.push_back(from);
    // Tested before seen and before any ingredients are read, so the search ends at the target and
    // never looks at the target's own stored ingredients, which an edit is about to replace.
    if (from == to)
        return true;
    // A recipe already in seen led nowhere or is still being searched, so it is not expanded
    // again. This keeps shared inner recipes from being walked repeatedly and ends the search even
    // if the stored rows hold a loop.
    if (seen.insert(from).second)
        for (const std::int64_t inner : recipesIn(connection, from))
            if (pathTo(connection, inner, to, path, seen))
                return true;
    // A dead end takes itself off again, so on success path holds just the steps that lead to the
    // target.
    path.pop_back();
    return false;
}

// The new ingredients come from the argument and everything below them from the stored rows, so
// this works before the edit is written. A cycle exists when the edited recipe can be reached from
// one of its new ingredients.
void refuseCycle(Connection& connection, std::int64_t recipe, const std::string& name,
                 const std::vector<Ingredient>& ingredients) {
    for (const Ingredient& ingredient : ingredients) {
        std::vector<std::int64_t> path;
        std::unordered_set<std::int64_t> seen;
        // A plain food holds nothing, so its search is skipped. The recipe itself is let through,
        // as naming it directly is the shortest cycle.
        if (ingredient.food != recipe && !isRecipe(connection, ingredient.food))
            continue;
        if (!pathTo(connection, ingredient.food, recipe, path, seen))
            continue;
        // The edited recipe appears at both ends under its new name, which is not stored yet. If
        // Soup is given Stew and Stew holds Soup, the text is "Soup" > "Stew" > "Soup".
        std::string cycle = "\"" + name + "\"";
        for (const std::int64_t step : path)
            cycle += " > \"" + (step == recipe ? name : foodName(connection, step)) + "\"";
        throw Error("A recipe cannot contain itself: " + cycle + ".");
    }
}

void check(const Recipe& recipe) {
    if (recipe.name.find_first_not_of(' ') == std::string::npos)
        throw Error("Please enter the name of the recipe.");
    if (recipe.name.find_first_of("\t\r\n") != std::string::npos)
        throw Error("The name of a recipe cannot hold a tab or a line break.");
    if (recipe.ingredients.empty())
        throw Error("Please add the ingredients of the recipe.");
    // An amount of 0 is accepted. The finite test is needed because NaN compares false with
    // everything and would pass the test for negatives.
    for (const Ingredient& ingredient : recipe.ingredients)
        if (!std::isfinite(ingredient.amount) || ingredient.amount < 0 || !std::isfinite(ingredient.factor) ||
            ingredient.factor < 0)
            throw Error("The amount of " + ingredient.foodName + " cannot be negative.");
    // 0 passes here because it asks for the sum of the ingredients, which saveRecipe works out and
    // tests again.
    if (recipe.weight < 0 || !std::isfinite(recipe.weight))
        throw Error("The weight after cooking must be more than 0 g.");
    if (!(recipe.servings > 0) || !std::isfinite(recipe.servings))
        throw Error("The number of servings must be more than 0.");
}

// The recipe's values per 100 g from its ingredients' as they are now.
void recompute(Connection& connection, std::int64_t recipe) {
    // Each ingredient adds its value per 100 g times factor times amount, and the total is scaled
    // to 100 g of the finished weight. With 10 units per 100 g, factor 1 and amount 2 give 20, and
    // a weight of 400 g makes that 20 * 100 / 400 = 5. Unknown values are left out of the sum, and
    // the last WHERE leaves rows that would not change unwritten.
    Statement values = connection.prepare(
        "INSERT INTO Nutr_amt (FD_C, NT_C, NT_VALUE) "
        "SELECT Recipe.FD_C, Nutr_amt.NT_C, sum(Nutr_amt.NT_VALUE * Recipe_item.CONV_C * Recipe_item.Amount) "
        "* 100 / Recipe.Weight FROM Recipe JOIN Recipe_item ON Recipe_item.Recipe = Recipe.FD_C "
        "JOIN Nutr_amt ON Nutr_amt.FD_C = Recipe_item.FD_C WHERE Recipe.FD_C = ?1 AND Nutr_amt.NT_VALUE "
        "IS NOT NULL GROUP BY Nutr_amt.NT_C "
        "ON CONFLICT (FD_C, NT_C) DO UPDATE SET NT_VALUE = excluded.NT_VALUE "
        "WHERE NT_VALUE IS NOT excluded.NT_VALUE");
    values.bind(1, Value(recipe));
    values.step();
    // A nutrient no ingredient holds any more is unknown.
    Statement gone = connection.prepare(
        "DELETE FROM Nutr_amt WHERE FD_C = ?1 AND NT_C NOT IN (SELECT Nutr_amt.NT_C FROM Recipe_item "
        "JOIN Nutr_amt ON Nutr_amt.FD_C = Recipe_item.FD_C WHERE Recipe_item.Recipe = ?1 AND "
        "Nutr_amt.NT_VALUE IS NOT NULL)");
    // The code must be a recipe's: for a plain food the subquery is empty, NOT IN holds for every
    // row, and all the food's values would be deleted.
    gone.bind(1, Value(recipe));
    gone.step();
}

} // namespace

double ingredientGrams(const std::vector<Ingredient>& ingredients) {
    double grams = 0;
    for (const Ingredient& ingredient : ingredients)
        grams += ingredient.grams();
    return grams;
}

bool isRecipe(Connection& connection, std::int64_t food) {
    Statement recipe = connection.prepare("SELECT 1 FROM Recipe WHERE FD_C = ?1");
    recipe.bind(1, Value(food));
    return recipe.step();
}

// The weight returned is the stored one, never the 0 that asks for a sum: a recipe saved with 0
// and 350 g of ingredients reads back as 350. To have it follow changed ingredients, set it to 0
// again before saving.
Recipe readRecipe(Connection& connection, std::int64_t code) {
    Recipe recipe;
    Statement head =
        connection.prepare("SELECT Food_nam.FD_NM_E, Recipe.Weight, Recipe.Servings FROM Recipe "
                           "JOIN Food_nam ON Food_nam.FD_C = Recipe.FD_C WHERE Recipe.FD_C = ?1");
    head.bind(1, Value(code));
    if (!head.step())
        throw Error("The database has no recipe of code " + std::to_string(code) + ".");
    recipe.name = head.column(0).toText();
    recipe.weight = head.column(1).toDouble();
    recipe.servings = head.column(2).toDouble();
    // The left join keeps ingredients stored without a measure; their null code becomes 0, the
    // mark for an unknown measure.
    Statement items = connection.prepare(
        "SELECT Recipe_item.FD_C, Recipe_item.Amount, Recipe_item.CONV_C, Recipe_item.MSR_C, "
        "Food_nam.FD_NM_E, "
        "Measure.MSR_MN_E FROM Recipe_item JOIN Food_nam ON Food_nam.FD_C = Recipe_item.FD_C "
        "LEFT JOIN Measure ON Measure.MSR_C = Recipe_item.MSR_C WHERE Recipe_item.Recipe = ?1 "
        "ORDER BY Recipe_item.Position");
    items.bind(1, Value(code));
    while (items.step())
        recipe.ingredients.push_back({items.column(0).toInteger(), items.column(1).toDouble(),
                                      items.column(2).toDouble(),
                                      items.column(3).isNull() ? 0 : items.column(3).toInteger(),
                                      items.column(4).toText(), items.column(5).toText()});
    return recipe;
}

namespace {

// Recomputes the recipes, each after those of them it holds.
void recomputeInOrder(Connection& connection, const std::vector<std::int64_t>& found) {
    // The list must hold each code once. done counts distinct codes, so a duplicate would keep it
    // short of found.size() and end in the cycle error.
    const std::unordered_set<std::int64_t> seen(found.begin(), found.end());
    std::unordered_set<std::int64_t> done;
    while (done.size() < found.size()) {
        const std::size_t before = done.size();
        for (const std::int64_t recipe : found) {
            if (done.contains(recipe))
                continue;
            const std::vector<std::int64_t> inner = recipesIn(connection, recipe);
            // Only inner recipes in the list are waited for; the others keep the values they have.
            // If Stew holds Soup and comes first in the list, the first pass skips Stew and does
            // Soup, and the second does Stew.
            if (std::any_of(inner.begin(), inner.end(),
                            [&](std::int64_t held) { return seen.contains(held) && !done.contains(held); }))
                continue;
            recompute(connection, recipe);
            done.insert(recipe);
        }
        // A whole pass without progress means each recipe left waits for another one left, so
        // further passes would loop forever.
        if (done.size() == before)
            throw Error("The recipes hold one another in a cycle; they cannot be recomputed.");
    }
}

} // namespace

void recomputeAllRecipes(Connection& connection) {
    std::vector<std::int64_t> recipes;
    Statement all = connection.prepare("SELECT FD_C FROM Recipe ORDER BY FD_C");
    while (all.step())
        recipes.push_back(all.column(0).toInteger());
    recomputeInOrder(connection, recipes);
}

void recomputeRecipesHolding(Connection& connection, std::int64_t food) {
    recomputeRecipes(connection, {}, food);
}

// Walks upward from the given codes, using next as a stack of foods whose holders are still to be
// found. The food itself is a starting point and is not added to the list, so its own values must
// already be up to date.
void recomputeRecipes(Connection& connection, const std::vector<std::int64_t>& recipes, std::int64_t food) {
    // Those recipes and every recipe that holds one of them, or the food, at any depth.
    std::vector<std::int64_t> found = recipes;
    std::unordered_set<std::int64_t> seen(recipes.begin(), recipes.end());
    std::vector<std::int64_t> next = recipes;
    next.push_back(food);
    while (!next.empty()) {
        const std::int64_t each = next.back();
        next.pop_back();
        // A recipe reached by several ways is added once, which recomputeInOrder relies on and
        // which also ends the walk if there is a loop.
        for (const std::int64_t recipe : recipesHolding(connection, each))
            if (seen.insert(recipe).second) {
                found.push_back(recipe);
                next.push_back(recipe);
            }
    }
    recomputeInOrder(connection, found);
}

std::int64_t saveRecipe(Connection& connection, const Recipe& recipe, std::optional<std::int64_t> code) {
    check(recipe);
    const double grams = ingredientGrams(recipe.ingredients);
    const double weight = recipe.weight > 0 ? recipe.weight : grams;
    // Catches ingredients that all have an amount of 0, and a sum that overflowed to infinity.
    // recompute divides by this weight.
    if (!(weight > 0) || !std::isfinite(weight))
        throw Error("The weight after cooking must be more than 0 g.");
    Transaction transaction(connection);
    if (const auto first = ownFoodNamed(connection, recipe.name, code.value_or(0)))
        throw Error("There is already a food of your own named \"" + *first +
                    "\". Please choose another name.");
    for (const Ingredient& ingredient : recipe.ingredients)
        foodName(connection, ingredient.food); // refuses a food that is gone
    // Factors are grams / 100: a weight of 600 g in 4 servings gives 600 / 4 / 100 = 1.5 for one
    // serving.
    const std::vector<std::pair<std::string, double>> portions{
        {"1 serving", weight / recipe.servings / 100}, {"1 g", 0.01}, {"100 g", 1}};
    std::int64_t recipeCode = 0;
    if (code) {
        recipeCode = *code;
        // Needed only for an existing code, since a new recipe is not yet held by anything. It
        // runs before the first write.
        refuseCycle(connection, recipeCode, recipe.name, recipe.ingredients);
        replaceOwnFoodRows(connection, recipeCode, recipe.name, portions);
        // The old ingredients are removed as a whole and inserted afresh below, so dropped ones
        // disappear and positions count from 1 again.
        Statement items = connection.prepare("DELETE FROM Recipe_item WHERE Recipe = ?1");
        items.bind(1, Value(recipeCode));
        items.step();
        Statement head = connection.prepare("UPDATE Recipe SET Weight = ?2, Servings = ?3 WHERE FD_C = ?1");
        head.bind(1, Value(recipeCode));
        head.bind(2, Value(weight));
        head.bind(3, Value(recipe.servings));
        head.step();
    } else {
        recipeCode = nextOwnFoodCode(connection);
        writeOwnFoodRows(connection, recipeCode, recipe.name, {}, portions);
        Statement head =
            connection.prepare("INSERT INTO Recipe (FD_C, Weight, Servings) VALUES (?1, ?2, ?3)");
        head.bind(1, Value(recipeCode));
        head.bind(2, Value(weight));
        head.bind(3, Value(recipe.servings));
        head.step();
    }
    Statement item = connection.prepare("INSERT INTO Recipe_item (Recipe, Position, FD_C, Amount, CONV_C, "
                                        "MSR_C) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    std::int64_t position = 0;
    // The portion's measure, when only its text is known (an item of the diary, of Add Food).
    Statement measure =
        connection.prepare("SELECT Conv_fac.MSR_C FROM Conv_fac JOIN Measure ON Measure.MSR_C = "
                           "Conv_fac.MSR_C WHERE Conv_fac.FD_C = ?1 AND Measure.MSR_MN_E = ?2 "
                           "ORDER BY Conv_fac.MSR_C LIMIT 1");
    // Taken by copy, so a measure found here can be filled in without touching the caller's
    // recipe.
    for (Ingredient ingredient : recipe.ingredients) {
        if (ingredient.measure == 0 && !ingredient.portionName.empty()) {
            measure.bind(1, Value(ingredient.food));
            measure.bind(2, Value(ingredient.portionName));
            if (measure.step())
                ingredient.measure = measure.column(0).toInteger();
            // Reset whether or not a row was found, so that the same statement can be bound and
            // run for the next ingredient.
            measure.reset();
        }
        item.bind(1, Value(recipeCode));
        item.bind(2, Value(++position));
        item.bind(3, Value(ingredient.food));
        item.bind(4, Value(ingredient.amount));
        item.bind(5, Value(ingredient.factor));
        // A measure still unknown is stored as null, which readRecipe turns back into 0.
        item.bind(6, ingredient.measure ? Value(ingredient.measure) : Value());
        item.step();
        item.reset();
    }
    // The recipe's own values must come first, because the recipes that hold it read them in the
    // next step.
    recompute(connection, recipeCode);
    recomputeRecipesHolding(connection, recipeCode);
    transaction.commit();
    return recipeCode;
}

} // namespace data
