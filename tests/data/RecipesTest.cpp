// Recipes: their values per 100 g are the ingredients' totals over the weight after cooking,
// a change to an ingredient (or to an ingredient's food) recomputes them and the recipes and
// planner totals that hold them, and a recipe that would hold itself is refused naming the
// cycle.
#include "data/Recipes.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/OwnFoods.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

class RecipesTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    std::unique_ptr<data::Connection> connection;
    std::int64_t oats = 0;
    std::int64_t milk = 0;

    void SetUp() override {
        testing_support::createSmallDatabase();
        connection = std::make_unique<data::Connection>("nutridex.mde");
        oats = data::saveOwnFood(*connection, {"Oats", {{208, 379}, {203, 13.2}}, {}});
        milk = data::saveOwnFood(*connection, {"Milk", {{208, 61}, {203, 3.2}}, {{"1 cup", 244}}});
    }

    // Oats 40 g, milk 200 g and a banana of 100 g (9003, which has no portion of its own).
    data::Recipe porridge(double milkGrams = 200) const {
        return {"Porridge", {{oats, 40, 0.01}, {milk, milkGrams, 0.01}, {9003, 1, 1}}, 400, 2};
    }

    std::string values(std::int64_t food) const {
        return queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || round(NT_VALUE, 6), ' ') FROM "
                                         "(SELECT * FROM Nutr_amt WHERE FD_C = " +
                                             std::to_string(food) + " ORDER BY NT_C)");
    }

    std::string refusal(const data::Recipe& recipe, std::optional<std::int64_t> code = {}) {
        try {
            data::saveRecipe(*connection, recipe, code);
        } catch (const data::Error& error) {
            return error.what();
        }
        return "saved";
    }
};

TEST_F(RecipesTest, ValuesAreTheIngredientsTotalsOverTheCookedWeight) {
    const std::int64_t code = data::saveRecipe(*connection, porridge());
    // Energy by hand: 40 g x 3.79 + 200 g x 0.61 + 89 = 362.6 kcal in 400 g; vitamin C only
    // from the banana, 8.7 mg; an unknown value stays unknown (no calcium).
    EXPECT_EQ(values(code), "203=3.1925 208=90.65 401=2.175");
    EXPECT_EQ(
        queryText("nutridex.mde", "SELECT group_concat(MSR_MN_E || '=' || CONV_FAC, ', ') FROM (SELECT * "
                                  "FROM Conv_fac JOIN Measure USING (MSR_C) WHERE FD_C = " +
                                      std::to_string(code) + " ORDER BY CONV_FAC)"),
        "1 g=0.01, 100 g=1.0, 1 serving=2.0");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT GRP_NM_E FROM Food_nam JOIN Food_grp USING (FD_GRP_C) "
                                        "JOIN Own_food USING (FD_C) JOIN Recipe USING (FD_C)"),
              "My Foods and Recipes");

    // Without a cooked weight the recipe weighs what its ingredients do: 340 g.
    data::Recipe raw = porridge();
    raw.name = "Porridge, raw";
    raw.weight = 0;
    const std::int64_t rawCode = data::saveRecipe(*connection, raw);
    EXPECT_EQ(values(rawCode), "203=3.755882 208=106.647059 401=2.558824");
    EXPECT_EQ(data::readRecipe(*connection, rawCode).weight, 340);
}

TEST_F(RecipesTest, ChangingAnIngredientRecomputesTheRecipesAndTheTotalsThatHoldIt) {
    const std::int64_t code = data::saveRecipe(*connection, porridge());
    const std::int64_t breakfast =
        data::saveRecipe(*connection, {"Breakfast", {{code, 1, 2}, {1001, 1, 0.05}}, 0, 1}); // 200 g, a pat
    // The open day plans a serving of porridge and one of the breakfast.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 2, " + std::to_string(code) +
                                                    ", 1000), (1, 2.05, " + std::to_string(breakfast) +
                                                    ", 1000)");
    const auto energyTotal = [] {
        return queryText("nutridex.mde", "SELECT round(Value, 6) FROM Planner_total WHERE NT_C = 208");
    };
    // 181.3 kcal of porridge, and 181.3 + 35.85 of the breakfast.
    EXPECT_EQ(energyTotal(), "398.45");

    // 300 g of milk: 423.6 kcal in 400 g.
    ASSERT_EQ(refusal(porridge(300), code), "saved");
    EXPECT_EQ(values(code), "203=3.9925 208=105.9 401=2.175");
    EXPECT_EQ(values(breakfast),
              "203=3.915854 208=120.804878 269=0.001463 301=0.585366 318=60.95122 401=2.121951");
    EXPECT_EQ(energyTotal(), "459.45");

    // The milk's own values change: both recipes and the totals follow.
    data::OwnFood newMilk{"Milk", {{208, 42}, {203, 3.4}}, {{"1 cup", 244}}};
    data::updateOwnFood(*connection, milk, newMilk);
    EXPECT_EQ(values(code), "203=4.1425 208=91.65 401=2.175");
    EXPECT_EQ(energyTotal(), "402.45");
}

TEST_F(RecipesTest, ARecipeThatWouldHoldItselfIsRefusedNamingTheCycle) {
    const std::int64_t code = data::saveRecipe(*connection, porridge());
    const std::int64_t breakfast = data::saveRecipe(*connection, {"Breakfast", {{code, 1, 2}}, 0, 1});
    const std::string before = values(code);

    data::Recipe itself = porridge();
    itself.ingredients.push_back({code, 1, 0.01});
    EXPECT_EQ(refusal(itself, code), "A recipe cannot contain itself: \"Porridge\" > \"Porridge\".");
    data::Recipe through = porridge();
    through.ingredients.push_back({breakfast, 1, 0.01});
    EXPECT_EQ(refusal(through, code),
              "A recipe cannot contain itself: \"Porridge\" > \"Breakfast\" > \"Porridge\".");
    EXPECT_EQ(values(code), before);
    EXPECT_EQ(data::readRecipe(*connection, code).ingredients.size(), 3u);
}

TEST_F(RecipesTest, RefusalsSayWhatIsWrongAndStoreNothing) {
    const std::string before = queryText("nutridex.mde", "SELECT count(*) FROM Food_nam");
    EXPECT_EQ(refusal({"  ", porridge().ingredients, 400, 2}), "Please enter the name of the recipe.");
    EXPECT_EQ(refusal({"Porridge", {}, 400, 2}), "Please add the ingredients of the recipe.");
    EXPECT_EQ(refusal({"Porridge", porridge().ingredients, 400, 0}),
              "The number of servings must be more than 0.");
    EXPECT_EQ(refusal({"MILK", porridge().ingredients, 400, 1}),
              "There is already a food of your own named \"Milk\". Please choose another name.");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Food_nam"), before);
}

} // namespace
