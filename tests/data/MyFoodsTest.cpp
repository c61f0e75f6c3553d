// My Foods: the own foods and recipes listed, a copy under a free name, and a delete that
// takes the food out of every day, undo step and recipe, leaving nothing pointing at it.
#include "data/MyFoods.h"
#include "data/Connection.h"
#include "data/OwnFoods.h"
#include "data/Recipes.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

class MyFoodsTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    std::unique_ptr<data::Connection> connection;
    std::int64_t milk = 0;
    std::int64_t porridge = 0;

    void SetUp() override {
        testing_support::createSmallDatabase();
        connection = std::make_unique<data::Connection>("nutridex.mde");
        milk = data::saveOwnFood(*connection, {"Milk", {{208, 61}, {203, 3.2}}, {{"1 cup", 244}}});
        // 200 g of milk and a banana, 300 g.
        porridge = data::saveRecipe(*connection, {"Porridge", {{milk, 200, 0.01}, {9003, 1, 1}}, 0, 1});
    }
    std::string count(const std::string& table) const {
        return queryText("nutridex.mde",
                         "SELECT count(*) FROM " + table + " WHERE FD_C = " + std::to_string(milk));
    }
};

TEST_F(MyFoodsTest, ListsOwnFoodsAndRecipesByNameAndCopiesUnderAFreeName) {
    EXPECT_EQ(data::duplicateOwnFood(*connection, milk), porridge + 1);
    EXPECT_EQ(data::duplicateOwnFood(*connection, milk), porridge + 2);
    const std::int64_t copy = data::duplicateOwnFood(*connection, porridge);
    // By name as the database compares them: a space before a parenthesis.
    std::string listed;
    for (const data::MyFood& food : data::myFoods(*connection))
        listed += food.name + (food.recipe ? " (recipe)" : "") + "; ";
    EXPECT_EQ(listed, "Milk; Milk (copy 2); Milk (copy); Porridge (recipe); Porridge (copy) (recipe); ");
    EXPECT_EQ(
        queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || NT_VALUE || '/' || MSR_MN_E, ' ') FROM "
                                  "(SELECT * FROM Nutr_amt WHERE FD_C = " +
                                      std::to_string(porridge + 1) +
                                      " ORDER BY NT_C), (SELECT MSR_MN_E FROM Conv_fac JOIN Measure USING "
                                      "(MSR_C) WHERE FD_C = " +
                                      std::to_string(porridge + 1) + " AND CONV_FAC = 2.44)"),
        "203=3.2/1 cup 208=61.0/1 cup");
    EXPECT_EQ(data::readRecipe(*connection, copy).ingredients.size(), 2u);
}

TEST_F(MyFoodsTest, DeletingAFoodInUseTakesItOutOfTheDaysAndRecipes) {
    testing_support::executeSql(
        "nutridex.mde",
        "UPDATE Diary_open SET Day = '2026-12-14';"
        "INSERT INTO Planner VALUES (1, 2.44, " +
            std::to_string(milk) + ", 1000), (1, 3, " + std::to_string(porridge) +
            ", 1000), (1, 1, 9003, 9);"
            "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) VALUES "
            "('2026-12-13', 1, 1, 1, 2.44, " +
            std::to_string(milk) +
            ", 1000), ('2026-12-12', 1, 1, 1, 1, 9003, 9);"
            "INSERT INTO Diary_step VALUES (3, '2026-12-13', 'Remove');"
            "INSERT INTO Diary_step_item VALUES (3, 1, 1, 1, 2.44, " +
            std::to_string(milk) + ", 1000);");
    const data::FoodUse use = data::foodUse(*connection, milk);
    EXPECT_EQ(use.days, 2u);
    EXPECT_EQ(use.recipes, 1u);
    EXPECT_EQ(data::foodUse(*connection, porridge).days, 1u);
    EXPECT_EQ(data::foodUse(*connection, porridge).recipes, 0u);

    data::deleteOwnFood(*connection, milk);
    for (const char* table : {"Food_nam", "Own_food", "Nutr_amt", "Conv_fac", "Planner", "Diary_item",
                              "Diary_step_item", "Recipe_item"})
        EXPECT_EQ(count(table), "0") << table;
    // The porridge is the banana alone now, in the 300 g it weighs: 89 kcal in the 300 g planned,
    // and 89 of the banana beside it.
    EXPECT_EQ(
        queryText("nutridex.mde", "SELECT round(NT_VALUE, 6) FROM Nutr_amt WHERE NT_C = 208 AND FD_C = " +
                                      std::to_string(porridge)),
        "29.666667");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT round(Value, 6) FROM Planner_total WHERE NT_C = 208"),
              "178.0");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Diary_item"), "1");

    // A recipe deleted: gone from the day, its ingredients gone with it.
    data::deleteOwnFood(*connection, porridge);
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Recipe_item") +
                  queryText("nutridex.mde", "SELECT count(*) FROM Recipe") +
                  queryText("nutridex.mde", "SELECT count(*) FROM Planner"),
              "001");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT round(Value, 6) FROM Planner_total WHERE NT_C = 208"),
              "89.0");
}

} // namespace
