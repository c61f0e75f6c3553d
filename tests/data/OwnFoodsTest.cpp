// Own foods: typed per serving they are stored per 100 g; values out of physical sense and
// a second food of one name are refused and leave nothing behind; a saved food is rows of
// the reference tables that the name search and the cascade find like any other.
#include "data/OwnFoods.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

// A bread from its label: 1 slice (35 g) holds 87.5 kcal, 3.15 g protein.
data::OwnFood bread() {
    return {"Rye bread, Miller's",
            {{208, data::perHundredGrams(87.5, 35)}, {203, data::perHundredGrams(3.15, 35)}},
            {{"1 slice", 35}}};
}

std::string ownRows() {
    return queryText(
        "nutridex.mde",
        "SELECT (SELECT count(*) FROM Own_food) || ' foods, ' || "
        "(SELECT count(*) FROM Food_nam) || ' names, ' || (SELECT count(*) FROM Nutr_amt) || "
        "' values, ' || (SELECT count(*) FROM Conv_fac) || ' factors, ' || "
        "(SELECT count(*) FROM Measure) || ' measures, ' || (SELECT count(*) FROM Food_grp) || ' groups'");
}

class OwnFoodsTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }

    std::string refusal(const data::OwnFood& food) {
        data::Connection connection("nutridex.mde");
        try {
            data::saveOwnFood(connection, food);
        } catch (const data::Error& error) {
            return error.what();
        }
        return "saved";
    }
};

TEST_F(OwnFoodsTest, PerServingIsConvertedToPerHundredGrams) {
    EXPECT_DOUBLE_EQ(data::perHundredGrams(87.5, 35), 250);
    EXPECT_DOUBLE_EQ(data::perHundredGrams(12, 100), 12);
    EXPECT_DOUBLE_EQ(data::perHundredGrams(0, 40), 0);
    for (const double weight : {0.0, -5.0})
        EXPECT_THROW(data::perHundredGrams(10, weight), data::Error) << weight;
}

TEST_F(OwnFoodsTest, SavedFoodIsRowsOfTheReferenceTables) {
    data::Connection connection("nutridex.mde");
    const std::int64_t code = data::saveOwnFood(connection, bread());
    EXPECT_EQ(code, data::FirstOwnCode);
    EXPECT_EQ(queryText("nutridex.mde", "SELECT FD_NM_E || '|' || FD_GRP_C || '|' || GRP_NM_E FROM Food_nam "
                                        "JOIN Food_grp USING (FD_GRP_C) JOIN Own_food USING (FD_C)"),
              "Rye bread, Miller's|1000|My Foods and Recipes");
    // Only the known values: no row for an unknown one.
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(NT_C || '=' || NT_VALUE, ' ') FROM (SELECT * FROM "
                        "Nutr_amt WHERE FD_C = 1000000000 ORDER BY NT_C)"),
              "203=9.0 208=250.0");
    // "100 g" is the fixture's measure; "1 g" and "1 slice" are new, beyond the imported codes.
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(MSR_C || ' ' || MSR_MN_E || '=' || CONV_FAC, ', ') "
                        "FROM (SELECT * FROM Conv_fac JOIN Measure USING (MSR_C) WHERE FD_C = "
                        "1000000000 ORDER BY MSR_C)"),
              "7 100 g=1.0, 1000000000 1 g=0.01, 1000000001 1 slice=0.35");

    // A second food takes the next codes and shares the measures of the same texts.
    data::OwnFood jam{"Jam", {{208, 250}}, {{"1 SLICE", 20}}};
    EXPECT_EQ(data::saveOwnFood(connection, jam), data::FirstOwnCode + 1);
    EXPECT_EQ(ownRows(), "2 foods, 10 names, 27 values, 16 factors, 9 measures, 7 groups");

    // The name search and the reference cascade see it as they see every food.
    data::RecordSet search(connection, data::queries::foodSearch("bread").sql,
                           data::queries::foodSearch("bread").parameters);
    ASSERT_FALSE(search.eof());
    EXPECT_EQ(search.field("FD_NM_E").toText(), "Rye bread, Miller's");
    EXPECT_EQ(search.field("GRP_NM_E").toText(), "My Foods and Recipes");
}

TEST_F(OwnFoodsTest, RefusalsNameWhatIsWrongAndStoreNothing) {
    const std::string before = ownRows();
    struct Case {
        const char* what;
        data::OwnFood food;
        std::string message;
    };
    const Case cases[] = {
        {"no name", {"  ", {{208, 10}}, {}}, "Please enter the name of the food."},
        {"tab in name", {"Bread\tsliced", {}, {}}, "The name of a food cannot hold a tab or a line break."},
        {"negative", {"Bread", {{208, 10}, {203, -0.5}}, {}}, "The value of Protein cannot be negative."},
        {"more than its weight",
         {"Bread", {{269, 100.5}}, {}},
         "The value of sugars, total is 100.5 g in 100 g of food: no food holds more than its own weight."},
        {"energy",
         {"Bread", {{208, 901}}, {}},
         "The value of Energy is 901 kcal in 100 g of food: no food holds more than 900 kcal."},
        {"portion without weight",
         {"Bread", {}, {{"1 slice", 0}}},
         "The weight of the portion \"1 slice\" must be more than 0 g."},
        {"portion twice", {"Bread", {}, {{"100 G", 100}}}, "The portion \"100 G\" is listed twice."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.food), c.message) << c.what;
    EXPECT_EQ(ownRows(), before);
    // Limits themselves are sound values: 100 g of a gram nutrient, 900 kcal.
    EXPECT_EQ(refusal({"Sugar", {{269, 100}, {208, 900}, {401, 0}}, {}}), "saved");
    EXPECT_EQ(ownRows(), "1 foods, 9 names, 27 values, 12 factors, 8 measures, 7 groups");
}

TEST_F(OwnFoodsTest, SecondOwnFoodOfOneNameIsRefusedNamingTheFirst) {
    EXPECT_EQ(refusal(bread()), "saved");
    const std::string saved = ownRows();
    data::OwnFood again = bread();
    again.name = "RYE BREAD, miller's";
    EXPECT_EQ(
        refusal(again),
        "There is already a food of your own named \"Rye bread, Miller's\". Please choose another name.");
    EXPECT_EQ(ownRows(), saved);
    // An imported food of the same name is no own food: the name stays free.
    EXPECT_EQ(refusal({"butter, SALTED", {}, {}}), "saved");
}

} // namespace
