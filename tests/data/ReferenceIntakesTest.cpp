// The reference intakes that every database gets, new or upgraded: spot values of the
// Dietary Reference Intakes, one or more in every life-stage group, and no gaps.
#include "data/Connection.h"
#include "data/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

struct Spot {
    int code;
    const char* group;
    const char* reference; // as SQLite writes the REAL
    const char* ul;        // "" where the tables set none that applies to food
};

// From the DRI tables (RDA or AI, and the UL), written down apart from the data file.
const Spot Spots[] = {
    {303, "Female, 19-30 years", "18.0", "45.0"},         // iron
    {304, "Female, 31-50 years", "320.0", ""},            // magnesium: its UL is for supplements only
    {303, "Female, 51-70 years", "8.0", "45.0"},          // iron after menopause
    {328, "Female, over 70 years", "20.0", "100.0"},      // vitamin D
    {304, "Male, 19-30 years", "400.0", ""},              // magnesium
    {421, "Male, 31-50 years", "550.0", "3500.0"},        // choline
    {415, "Male, 51-70 years", "1.7", "100.0"},           // vitamin B6
    {291, "Male, 51-70 years", "30.0", ""},               // total fibre
    {301, "Male, 51-70 years", "1000.0", "2000.0"},       // calcium
    {301, "Male, over 70 years", "1200.0", "2000.0"},     // calcium
    {305, "Male, over 70 years", "700.0", "3000.0"},      // phosphorus
    {305, "Pregnancy, 19-30 years", "700.0", "3500.0"},   // phosphorus
    {304, "Pregnancy, 31-50 years", "360.0", ""},         // magnesium
    {320, "Lactation, 19-30 years", "1300.0", ""},        // vitamin A: its UL is for preformed vitamin A only
    {312, "Lactation, 31-50 years", "1300.0", "10000.0"}, // copper, µg
    {323, "Lactation, 31-50 years", "19.0", ""},          // vitamin E
    {306, "Female, 19-30 years", "2600.0", ""},           // potassium (2019)
};

class ReferenceIntakesTest : public ::testing::TestWithParam<bool> {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override {
        if (GetParam()) {
            testing_support::createDatabase("nutridex.mde");
        } else {
            testing_support::createFirstVersionDatabase("nutridex.mde");
            data::Connection connection("nutridex.mde");
            data::upgradeDatabase(connection);
        }
    }
};

TEST_P(ReferenceIntakesTest, HoldsTheValuesOfTheTables) {
    for (const Spot& spot : Spots) {
        const std::string where = " FROM Intake_value INNER JOIN Life_stage USING (LS_C) WHERE NT_C = " +
                                  std::to_string(spot.code) + " AND Name = '" + spot.group + "'";
        EXPECT_EQ(queryText("nutridex.mde", "SELECT Reference" + where), spot.reference)
            << spot.code << ", " << spot.group;
        EXPECT_EQ(queryText("nutridex.mde", "SELECT UL" + where), spot.ul) << spot.code << ", " << spot.group;
    }
}

TEST_P(ReferenceIntakesTest, EveryNutrientHasAnIntakeForEveryGroupAndItsOwnUnit) {
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Life_stage"), "12");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Intake_nutrient CROSS JOIN Life_stage "
                                        "LEFT JOIN Intake_value USING (NT_C, LS_C) WHERE Reference IS NULL"),
              "0");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Intake_nutrient LEFT JOIN Intake_unit "
                                        "ON Intake_unit.NT_C = Intake_nutrient.NT_C "
                                        "AND Intake_unit.UNIT = Intake_nutrient.Unit AND Factor = 1 "
                                        "WHERE Factor IS NULL"),
              "0");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Intake_code LEFT JOIN Intake_nutrient "
                                        "ON Intake_code.Intake_C = Intake_nutrient.NT_C WHERE Unit IS NULL"),
              "0");
    // An upper level is never below the intake it caps.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Intake_value WHERE UL < Reference"), "0");
}

INSTANTIATE_TEST_SUITE_P(NewAndUpgraded, ReferenceIntakesTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "NewDatabase" : "UpgradedDatabase";
                         });

} // namespace
