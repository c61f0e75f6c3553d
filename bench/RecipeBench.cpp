// A recipe of 20 ingredients saved again with one amount changed, while ten days plan it (the
// open day and nine others): from the save to the recipe's values and the open day's totals
// written. Other days are summed from the values when shown, so nothing more is written.
#include "BenchSupport.h"

#include "data/Connection.h"
#include "data/Recipes.h"
#include "data/Settings.h"
#include "data/Value.h"

#include <string>

namespace bench {

namespace {

constexpr int Ingredients = 20;

data::Recipe recipeOfTheDatabase(data::Connection& connection) {
    data::Recipe recipe{"Bench stew", {}, 0, 4};
    // Foods spread over the database, each with the first of its portions.
    auto foods = connection.prepare("SELECT FD_C, min(CONV_FAC) FROM Conv_fac GROUP BY FD_C "
                                    "ORDER BY (FD_C * 7919) % 10007 LIMIT ?1");
    foods.bind(1, data::Value(std::int64_t{Ingredients}));
    while (foods.step())
        recipe.ingredients.push_back({foods.column(0).toInteger(), 1, foods.column(1).toDouble()});
    return recipe;
}

void recipeSaved(benchmark::State& state) {
    auto connection = data::sharedConnection(data::settings::PlannerConnection);
    static data::Recipe recipe = recipeOfTheDatabase(*connection);
    // Made and planned once; the benchmark runs more than once in a run.
    static const std::int64_t code = [] {
        fillPlanner(0);
        const std::int64_t made =
            data::saveRecipe(*data::sharedConnection(data::settings::PlannerConnection), recipe);
        runSql("INSERT INTO Planner VALUES (1, 1, " + std::to_string(made) +
               ", 1000);"
               "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
               "WITH RECURSIVE Day(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM Day WHERE d < 9) "
               "SELECT date('2026-12-01', '+' || d || ' days'), 2, 1, 1, 1, " +
               std::to_string(made) + ", 1000 FROM Day;");
        return made;
    }();
    int round = 0;
    for (auto _ : state) {
        recipe.ingredients.front().amount = 1 + (++round % 2);
        data::saveRecipe(*connection, recipe, code);
    }
}

[[maybe_unused]] const bool Registered = [] {
    add("recipe of 20 saved, 10 days plan it", 20, recipeSaved);
    return true;
}();

} // namespace

} // namespace bench
