/*
 * Lists, counts, copies and deletes the foods that have a row in Own_food, recipes among them. A
 * recipe is told from a plain food by its row in Recipe, and copying goes through the same read
 * and save calls that serve foods and recipes elsewhere. Deleting clears the tables that refer to
 * the food and then has the recipes that held it worked out again, all before one commit.
 */
#include "MyFoods.h"

#include "Connection.h"
#include "Error.h"
#include "OwnFoods.h"
#include "Recipes.h"
#include "Value.h"

namespace data {

namespace {

void run(Connection& connection, const char* sql, std::int64_t code) {
    Statement statement = connection.prepare(sql);
    statement.bind(1, Value(code));
    statement.step();
}

// The SQL must be a count(*) or the like, which gives one row even when nothing matches, since the
// column is read without looking at what step returns.
std::size_t count(Connection& connection, const char* sql, std::int64_t code) {
    Statement statement = connection.prepare(sql);
    statement.bind(1, Value(code));
    statement.step();
    return static_cast<std::size_t>(statement.column(0).toInteger());
}

} // namespace

// The LEFT JOIN keeps foods without a Recipe row; for them the third column is 0 and recipe is
// false.
std::vector<MyFood> myFoods(Connection& connection) {
    std::vector<MyFood> foods;
    Statement rows =
        connection.prepare("SELECT Own_food.FD_C, Food_nam.FD_NM_E, Recipe.FD_C IS NOT NULL FROM Own_food "
                           "JOIN Food_nam ON Food_nam.FD_C = Own_food.FD_C LEFT JOIN Recipe ON "
                           "Recipe.FD_C = Own_food.FD_C ORDER BY Food_nam.FD_NM_E, Own_food.FD_C");
    while (rows.step())
        foods.push_back(
            {rows.column(0).toInteger(), rows.column(1).toText(), rows.column(2).toInteger() != 0});
    return foods;
}

// The open day counts when the Planner holds the food, the other days by their diary items. UNION
// drops equal days, so an open day that also has diary items with the food is counted once.
FoodUse foodUse(Connection& connection, std::int64_t food) {
    FoodUse use;
    use.days = count(connection,
                     "SELECT count(*) FROM (SELECT Day FROM Diary_item WHERE FD_C = ?1 UNION SELECT Day FROM "
                     "Diary_open WHERE EXISTS (SELECT 1 FROM Planner WHERE FD_C = ?1))",
                     food);
    use.recipes = count(connection, "SELECT count(DISTINCT Recipe) FROM Recipe_item WHERE FD_C = ?1", food);
    return use;
}

std::int64_t duplicateOwnFood(Connection& connection, std::int64_t code) {
    const bool recipe = isRecipe(connection, code);
    Recipe recipeCopy;
    OwnFood foodCopy;
    if (recipe)
        recipeCopy = readRecipe(connection, code);
    else
        foodCopy = readOwnFood(connection, code);
    // The name is taken before it is replaced below. With "Soup" and "Soup (copy)" stored, the
    // loop finds the second taken and settles on "Soup (copy 2)"; copying "Soup (copy)" itself
    // starts at "Soup (copy) (copy)".
    const std::string base = recipe ? recipeCopy.name : foodCopy.name;
    std::string name = base + " (copy)";
    for (int number = 2; ownFoodNamed(connection, name); ++number)
        name = base + " (copy " + std::to_string(number) + ")";
    std::int64_t copy = 0;
    if (recipe) {
        recipeCopy.name = name;
        copy = saveRecipe(connection, recipeCopy);
    } else {
        foodCopy.name = name;
        copy = saveOwnFood(connection, foodCopy);
    }
    return copy;
}

void deleteOwnFood(Connection& connection, std::int64_t code) {
    Transaction transaction(connection);
    // Own_food is the gate that keeps this from deleting a food of the database's own, as the
    // deletes below go by code alone.
    if (count(connection, "SELECT count(*) FROM Own_food WHERE FD_C = ?1", code) == 0)
        throw Error("The food is not one of your own, or is gone already.");
    // The recipes holding the food are gathered first, because the rows that name them are deleted
    // below. DISTINCT lists a recipe once even if it holds the food in several rows.
    std::vector<std::int64_t> holding;
    {
        Statement recipes =
            connection.prepare("SELECT DISTINCT Recipe FROM Recipe_item WHERE FD_C = ?1 ORDER BY Recipe");
        recipes.bind(1, Value(code));
        while (recipes.step())
            holding.push_back(recipes.column(0).toInteger());
    }
    run(connection, "DELETE FROM Planner WHERE FD_C = ?1", code);
    run(connection, "DELETE FROM Diary_item WHERE FD_C = ?1", code);
    run(connection, "DELETE FROM Diary_step_item WHERE FD_C = ?1", code);
    // The first condition takes the food out of other recipes; the second removes its own
    // ingredients when it is itself a recipe.
    run(connection, "DELETE FROM Recipe_item WHERE FD_C = ?1 OR Recipe = ?1", code);
    run(connection, "DELETE FROM Recipe WHERE FD_C = ?1", code);
    run(connection, "DELETE FROM Nutr_amt WHERE FD_C = ?1", code);
    run(connection, "DELETE FROM Conv_fac WHERE FD_C = ?1", code);
    run(connection, "DELETE FROM Own_food WHERE FD_C = ?1", code);
    run(connection, "DELETE FROM Food_nam WHERE FD_C = ?1", code);
    // Recomputing comes after the ingredient rows are gone, so that the totals leave the food out,
    // and before the commit, so that the deletion and the new totals are stored together.
    recomputeRecipes(connection, holding);
    transaction.commit();
}

} // namespace data
