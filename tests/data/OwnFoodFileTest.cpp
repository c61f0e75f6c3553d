// The file of own foods: written as CSV, one food per row per 100 g, and read back into
// another database as it was; each refused line is reported by its number and leaves the
// others in.
#include "data/OwnFoodFile.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/OwnFoods.h"
#include "data/Recipes.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

// A column is there even when no food has a value for it, as with sugars in the test below. Names
// that hold a comma are quoted, and the order ignores case: "sugars" stands between Protein and
// Vitamin A.
const std::string Header =
    "Name,Portions,\"Calcium, Ca (mg)\",Energy (kcal),Protein (g),\"sugars, total (g)\","
    "\"Vitamin A, IU (IU)\",\"Vitamin C, total ascorbic acid (mg)\"\r\n";

// Gives all own foods as one text, sorted by name and without their codes, so that two databases
// can be compared even if they number the foods differently. The coalesce is needed for a food
// without values: joining NULL to its name would give NULL, and group_concat would drop the food.
std::string ownFoods(const char* file) {
    return queryText(file,
                     "SELECT group_concat(FD_NM_E || ': ' || coalesce((SELECT group_concat(NT_C || '=' || "
                     "NT_VALUE, ' ') FROM (SELECT * FROM Nutr_amt WHERE Nutr_amt.FD_C = Food_nam.FD_C ORDER "
                     "BY NT_C)), '') || '; ' || (SELECT group_concat(MSR_MN_E || '=' || CONV_FAC, ' ') FROM "
                     "(SELECT * FROM Conv_fac JOIN Measure USING (MSR_C) WHERE Conv_fac.FD_C = Food_nam.FD_C "
                     "ORDER BY CONV_FAC, MSR_MN_E)), ' | ') FROM (SELECT * FROM Own_food JOIN Food_nam USING "
                     "(FD_C) ORDER BY FD_NM_E) AS Food_nam");
}

class OwnFoodFileTest : public ::testing::Test {
protected:
    // Both databases are created in this directory from the same fixture; "other.mde" plays the
    // receiving side.
    testing_support::ScopedWorkDir dir;
    void SetUp() override {
        testing_support::createSmallDatabase();
        testing_support::createDatabase("other.mde", testing_support::fixtureSql("small.sql"));
    }
};

TEST_F(OwnFoodFileTest, OwnFoodsAreWrittenPerHundredGramsAndReadBackAsTheyWere) {
    {
        data::Connection connection("nutridex.mde");
        // A value from a serving of 30.3 g, which no short decimal holds.
        const std::int64_t bread =
            data::saveOwnFood(connection, {"=Bread, \"rye\"",
                                           {{208, 250}, {203, data::perHundredGrams(3, 30.3)}},
                                           {{"1 slice; thin", 35}, {"a=b\\c", 10}}});
        // The factors are parts of 100 g: 0.35 is 35 g of bread and 1 is 100 g of banana. Two
        // servings of 135 g make the portion 67.5 g, and 176.5 kcal in 135 g make 130.74 per 100
        // g.
        data::saveRecipe(connection, {"Bread and banana", {{bread, 1, 0.35}, {9003, 1, 1}}, 0, 2});
        // Bread: 87.5 kcal in 35 g; the banana 89 kcal; 135 g in all.
        EXPECT_EQ(
            data::ownFoodFile(connection),
            Header + "\"'=Bread, \"\"rye\"\"\",a\\=b\\\\c=10;1 slice\\; thin=35,,250,9.900990099009901,,,\r\n"
                     "Bread and banana,1 serving=67.5,,130.74074074074073,3.374330766409974,,,"
                     "6.444444444444444\r\n");
        data::Connection other("other.mde");
        // The leading '=' of the name is written behind an apostrophe, and '=', ';' and '\' inside
        // a portion's text behind a backslash. The import has to undo both, or the comparison
        // after this block fails.
        const data::OwnFoodImport result = data::importOwnFoods(other, data::ownFoodFile(connection));
        EXPECT_EQ(result.imported, 2u);
        EXPECT_TRUE(result.refused.empty());
    }
    EXPECT_EQ(ownFoods("other.mde"), ownFoods("nutridex.mde"));
    // The shell's text of a number has 15 digits; the values are those of the file.
    EXPECT_EQ(queryText("other.mde", "SELECT NT_VALUE = 300 / 30.3 FROM Nutr_amt WHERE NT_C = 203 AND FD_C = "
                                     "(SELECT FD_C FROM Food_nam WHERE FD_NM_E = '=Bread, \"rye\"')"),
              "1");
    // "1 g" and "100 g" are not in the file; saving a food adds them. The weights come back as
    // factors, 35 g as 0.35.
    EXPECT_NE(ownFoods("other.mde")
                  .find("=Bread, \"rye\": 203=9.9009900990099 208=250.0; 1 g=0.01 a=b\\c=0.1 "
                        "1 slice; thin=0.35 100 g=1.0"),
              std::string::npos)
        << ownFoods("other.mde");
}

TEST_F(OwnFoodFileTest, EachRefusedLineIsReportedByItsNumber) {
    data::Connection connection("nutridex.mde");
    data::saveOwnFood(connection, {"Jam", {}, {}});
    // The file is made to differ from a written one: bare line feeds, the unit in capitals and a
    // nutrient the database lacks.
    const std::string file = "Name,Portions,Energy (KCAL),Fibre (g),Protein (g)\n"
                             "Oat bread,1 slice=40,240,7,9.5\n"
                             "Rye bread,,abc,,\n"
                             "\n"
                             "Seeds,,,,-1\n"
                             "JAM,,250,,\n"
                             "\"Two\tparts\",,1,,\n"
                             "Cake,1 slice,300,,\n"
                             "\"Long\nname\",,1,,\n"
                             "Pie,,300,,1,2\n"
                             "Honey,,304,,0.3\n";
    const data::OwnFoodImport result = data::importOwnFoods(connection, file);
    EXPECT_EQ(result.imported, 2u);
    EXPECT_EQ(result.refused,
              (std::vector<std::string>{
                  "Line 1: this database has no nutrient \"Fibre (g)\"; its values are left out.",
                  "Line 3: the value of Energy is not a number: \"abc\".",
                  "Line 5: The value of Protein cannot be negative.",
                  "Line 6: There is already a food of your own named \"Jam\". Please choose another "
                  "name.",
                  "Line 7: The name of a food cannot hold a tab or a line break.",
                  "Line 8: the portion \"1 slice\" has no weight in grams after '='.",
                  "Line 9: The name of a food cannot hold a tab or a line break.",
                  "Line 11: it has 6 fields, the header 5.",
              }));
    // The unknown nutrient costs Oat bread only its 7 g of fibre, not the whole row, and the
    // refused "JAM" leaves the stored Jam without its 250 kcal.
    EXPECT_EQ(ownFoods("nutridex.mde"),
              "Honey: 203=0.3 208=304.0; 1 g=0.01 100 g=1.0 | Jam: ; 1 g=0.01 100 g=1.0 | Oat bread: 203=9.5 "
              "208=240.0; 1 g=0.01 1 slice=0.4 100 g=1.0");

    // This header makes the import throw, while a fault in a single row only adds to the refused
    // list.
    EXPECT_THROW(data::importOwnFoods(connection, "Food,Energy\nBread,250\n"), data::Error);
}

} // namespace
