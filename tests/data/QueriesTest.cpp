// The program's SQL texts, as the windows build them, run unchanged on the small food
// database and give the rows they should, sorted regardless of letter case.
#include "data/DataControl.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

std::string shown(const data::Value& value) {
    return value.type() == data::Value::Type::Real ? data::generalNumberText(value.toDouble())
                                                   : value.toText();
}

class QueriesTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }

    // Every row as "field|field|...", rows joined by "; ", numbers as the grids show them.
    std::string rows(const std::string& sql) {
        data::DataControl control(data::settings::ListConnection, sql);
        control.refresh();
        const data::RecordSet& set = control.recordset();
        std::string out;
        for (int r = 0; r < set.recordCount(); ++r) {
            out += r ? "; " : "";
            for (int c = 0; c < set.fieldCount(); ++c)
                out += (c ? "|" : "") + shown(set.valueAt(r, c));
        }
        return out;
    }
};

TEST_F(QueriesTest, SavedQueriesOpenWithTheColumnsTheListsRead) {
    EXPECT_EQ(rows("select * from Categories"),
              "3|Baby Foods; 20|Cereal Grains and Pasta; 1|Dairy and Egg Products; 4|Fats and Oils; "
              "9|Fruits and Fruit Juices; 11|vegetables and Vegetable Products");
    EXPECT_EQ(rows("select NT_C, NT_NM_E from Nutrients"),
              "301|Calcium, Ca; 208|Energy; 203|Protein; 269|sugars, total; 318|Vitamin A, IU; "
              "401|Vitamin C, total ascorbic acid");
    EXPECT_EQ(rows("select * from Items"), "");
    EXPECT_EQ(rows("select * from Amounts"), "");
}

TEST_F(QueriesTest, NameSearchSortsByNameIgnoringCase) {
    EXPECT_EQ(rows("SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E FROM Food_nam INNER JOIN Food_grp ON "
                   "Food_nam.FD_GRP_C = Food_grp.FD_GRP_C WHERE Food_nam.FD_NM_E Like '*AP*' "
                   "ORDER BY Food_nam.FD_NM_E;"),
              "Apples, raw, with skin|Fruits and Fruit Juices; apricots, dried|Fruits and Fruit Juices; "
              "Babyfood, apple juice|Baby Foods");
}

TEST_F(QueriesTest, ItemAndPortionLists) {
    EXPECT_EQ(rows("SELECT Food_nam.FD_C, Food_nam.FD_NM_E, Food_grp.FD_GRP_C FROM Food_nam INNER JOIN "
                   "Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C WHERE Food_grp.FD_GRP_C Like '9' "
                   "ORDER BY Food_nam.FD_NM_E;"),
              "9001|Apples, raw, with skin|9; 9002|apricots, dried|9; 9003|Bananas, raw|9");
    const std::string portions =
        "SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC, Food_nam.FD_C, Food_grp.FD_GRP_C FROM "
        "(Food_nam INNER JOIN (Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C) ON "
        "Food_nam.FD_C = Conv_fac.FD_C) INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C ";
    EXPECT_EQ(rows(portions + "WHERE Food_nam.FD_C Like '1001' ORDER BY Measure.MSR_MN_E;"),
              "1 pat|0.05|1001|1; 1 tbsp|0.142|1001|1");
    EXPECT_EQ(rows(portions + "WHERE Food_nam.FD_C Like '9003' ORDER BY Measure.MSR_MN_E;"), "");
    EXPECT_EQ(rows(portions + "WHERE Food_nam.FD_C Like '4001' AND Conv_fac.CONV_FAC Like '0.135' "
                              "ORDER BY Measure.MSR_MN_E;"),
              "1 tablespoon|0.135|4001|4; 1 tbsp|0.135|4001|4");
    EXPECT_EQ(rows(portions + "WHERE Food_nam.FD_C = 0 ORDER BY Measure.MSR_MN_E;"), "");
    EXPECT_EQ(rows("SELECT Food_grp.FD_GRP_C, Food_grp.GRP_NM_E AS [Group] From Food_grp Where "
                   "Food_grp.FD_GRP_C <> 3 ORDER BY Food_grp.GRP_NM_E;")
                  .find("Baby"),
              std::string::npos);
}

const char* const SelectPortion =
    "SELECT Food_nam.FD_NM_E AS Item, Measure.MSR_MN_E AS Measure, NUTR_NAM.NT_NM_E AS Nutrient, "
    "[Nutr_amt].[NT_VALUE]*[Conv_fac].[Conv_fac] AS [Value], NUTR_NAM.UNIT ";
const char* const Select100g = "SELECT Food_nam.FD_NM_E AS Item, '100g' AS Measure, NUTR_NAM.NT_NM_E AS "
                               "Nutrient, Nutr_amt.NT_VALUE AS [Value], NUTR_NAM.UNIT ";
const char* const FromPortionAll =
    "FROM ((((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER JOIN Food_grp ON "
    "Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = NUTR_NAM.NT_C) INNER "
    "JOIN Conv_fac ON Food_nam.FD_C = Conv_fac.FD_C) INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C ";
const char* const From100gAll =
    "FROM ((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER JOIN Food_grp ON "
    "Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = NUTR_NAM.NT_C ";
const char* const FromPortionSelected =
    "FROM ((SelectN INNER JOIN (((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER "
    "JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = "
    "NUTR_NAM.NT_C) ON SelectN.NT_C = Nutr_amt.NT_C) INNER JOIN Conv_fac ON Food_nam.FD_C = "
    "Conv_fac.FD_C) INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C ";
const char* const From100gSelected =
    "FROM SelectN INNER JOIN (((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER JOIN "
    "Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = "
    "NUTR_NAM.NT_C) ON SelectN.NT_C = Nutr_amt.NT_C ";
const char* const OrderPiece = "ORDER BY Food_nam.FD_NM_E, NUTR_NAM.NT_NM_E;";

TEST_F(QueriesTest, ReferenceQueriesScaleToThePortionOrGivePer100g) {
    EXPECT_EQ(rows(std::string(SelectPortion) + FromPortionAll +
                   "WHERE (((Food_grp.FD_GRP_C) Like '1') AND ((Food_nam.FD_C) Like '1001') AND "
                   "((Conv_fac.CONV_FAC) Like '0.142')) " +
                   OrderPiece),
              "Butter, salted|1 tbsp|Calcium, Ca|3.408|mg; Butter, salted|1 tbsp|Energy|101.814|kcal; "
              "Butter, salted|1 tbsp|Protein|0.1207|g; Butter, salted|1 tbsp|sugars, total|0.00852|g; "
              "Butter, salted|1 tbsp|Vitamin A, IU|354.858|IU");
    EXPECT_EQ(rows(std::string(Select100g) + From100gAll +
                   "WHERE (((Food_grp.FD_GRP_C) Like '9') AND ((Food_nam.FD_C) Like '9003')) " + OrderPiece),
              "Bananas, raw|100g|Energy|89|kcal; Bananas, raw|100g|Protein|1.09|g; "
              "Bananas, raw|100g|Vitamin C, total ascorbic acid|8.7|mg");

    testing_support::executeSql("nutridex.mde", "INSERT INTO SelectN VALUES (208), (318)");
    // Both measures of the factor take part; their order between equal sort keys is the engine's.
    const std::string oil =
        rows(std::string(SelectPortion) + FromPortionSelected +
             "WHERE (((Food_grp.FD_GRP_C) Like '4') And ((Food_nam.FD_C) Like '4001') And "
             "((CONV_FAC.CONV_FAC) = 0.135)) " +
             OrderPiece);
    EXPECT_TRUE(oil == "Oil, olive|1 tablespoon|Energy|119.34|kcal; Oil, olive|1 tbsp|Energy|119.34|kcal" ||
                oil == "Oil, olive|1 tbsp|Energy|119.34|kcal; Oil, olive|1 tablespoon|Energy|119.34|kcal")
        << oil;
    EXPECT_EQ(rows(std::string(Select100g) + From100gSelected +
                   "WHERE (((Food_grp.FD_GRP_C) Like '9') And ((Food_nam.FD_C) Like '9003')) " + OrderPiece),
              "Bananas, raw|100g|Energy|89|kcal");
}

TEST_F(QueriesTest, PlannerTotalsCountEveryRowAndKeepNulls) {
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (2, 0.142, 1001, 1), "
                                                "(2, 0.142, 1001, 1), (0, 0.135, 4001, 4)");
    EXPECT_EQ(
        rows("SELECT NUTR_NAM.NT_NM_E AS Nutrient, Sum([NT_VALUE]*([CONV_C]*[Amount])) AS [Value], "
             "NUTR_NAM.UNIT\r\nFROM Planner INNER JOIN (Nutr_amt INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = "
             "NUTR_NAM.NT_C) ON Planner.FD_C = Nutr_amt.FD_C\r\nGROUP BY NUTR_NAM.NT_NM_E, "
             "NUTR_NAM.UNIT;\r\n"),
        "Calcium, Ca|13.632|mg; Energy|407.256|kcal; Protein|0.4828|g; sugars, total|0.03408|g; "
        "Vitamin A, IU|1419.432|IU; Vitamin C, total ascorbic acid||mg");
}

} // namespace
