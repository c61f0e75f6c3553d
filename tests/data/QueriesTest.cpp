// The program's queries, as the windows take them, run on the small food database and give
// the rows they should, sorted regardless of letter case.
#include "data/Queries.h"
#include "data/DataControl.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Reals go through generalNumberText, so a product such as 24 x 0.142 is compared as "3.408" and
// not by its binary digits. Other types give their own text, and a null gives an empty one, as the
// blank total in "Vitamin C, total ascorbic acid||mg" shows.
std::string shown(const data::Value& value) {
    return value.type() == data::Value::Type::Real ? data::generalNumberText(value.toDouble())
                                                   : value.toText();
}

// GoogleTest builds a new fixture for each test, so rows that one test puts into Planner or
// SelectN are not there for the next.
class QueriesTest : public ::testing::Test {
protected:
    // As a member it exists before SetUp creates the database and outlives the test body.
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }

    // Every row as "field|field|...", rows joined by "; ", numbers as the grids show them.
    std::string rows(const data::Query& query) {
        // Each call opens its own control, so rows written by executeSql just before are seen. The
        // refresh has to come first: a control that was never refreshed has no record set to give.
        data::DataControl control(data::settings::ListConnection, query);
        control.refresh();
        const data::RecordSet& set = control.recordset();
        std::string out;
        for (int r = 0; r < set.recordCount(); ++r) {
            // The separator goes before every row but the first, so a result without rows is
            // exactly "", which is what the tests for empty lists compare with.
            out += r ? "; " : "";
            for (int c = 0; c < set.fieldCount(); ++c)
                out += (c ? "|" : "") + shown(set.valueAt(r, c));
        }
        return out;
    }
};

using namespace data::queries;

TEST_F(QueriesTest, SavedQueriesOpenWithTheColumnsTheListsRead) {
    EXPECT_EQ(rows(savedCategories()),
              "3|Baby Foods; 20|Cereal Grains and Pasta; 1|Dairy and Egg Products; 4|Fats and Oils; "
              "9|Fruits and Fruit Juices; 11|vegetables and Vegetable Products");
    // The text has no ORDER BY, so the order by name comes from Nutrients itself. "sugars, total"
    // stands between Protein and Vitamin A, where a sort by character codes would put it last.
    EXPECT_EQ(rows({"select NT_C, NT_NM_E from Nutrients"}),
              "301|Calcium, Ca; 208|Energy; 203|Protein; 269|sugars, total; 318|Vitamin A, IU; "
              "401|Vitamin C, total ascorbic acid");
    EXPECT_EQ(rows(savedItems()), "");
    EXPECT_EQ(rows(savedAmounts()), "");
}

TEST_F(QueriesTest, NameSearchSortsByNameIgnoringCase) {
    // The text is found anywhere in the name and in either case: "AP" also takes "Babyfood, apple
    // juice". Sorting by character codes would move "apricots" behind "Babyfood".
    EXPECT_EQ(rows(foodSearch("AP")),
              "Apples, raw, with skin|Fruits and Fruit Juices; apricots, dried|Fruits and Fruit Juices; "
              "Babyfood, apple juice|Baby Foods");
}

TEST_F(QueriesTest, ItemAndPortionLists) {
    EXPECT_EQ(rows(foodsOfGroup("9")),
              "9001|Apples, raw, with skin|9; 9002|apricots, dried|9; 9003|Bananas, raw|9");
    // The fields are the measure, its factor, the food and the food's group. The factor is a
    // multiple of 100 g, so 0.05 is a pat of 5 g.
    EXPECT_EQ(rows(portionsOfFood("1001")), "1 pat|0.05|1001|1; 1 tbsp|0.142|1001|1");
    EXPECT_EQ(rows(portionsOfFoodByKey("1001")), "1 pat|0.05|1001|1; 1 tbsp|0.142|1001|1");
    EXPECT_EQ(rows(portionsOfFood("9003")), "");
    // Two measures of this food share the factor 0.135, so a food and a factor do not single out
    // one portion and both rows come back.
    EXPECT_EQ(rows(portionOfFood("4001", "0.135")), "1 tablespoon|0.135|4001|4; 1 tbsp|0.135|4001|4");
    EXPECT_EQ(rows(noPortions()), "");
    EXPECT_EQ(rows(noFoods()), "");
    EXPECT_EQ(rows(foodOfGroup("9", "9002")), "9002|apricots, dried|9");
    EXPECT_EQ(rows(foodGroup("4")), "4|Fats and Oils");
    // The list for a new item leaves out the baby food group, while the full list on the next line
    // still has it.
    EXPECT_EQ(rows(foodGroupsForNewItem()).find("Baby"), std::string::npos);
    EXPECT_NE(rows(foodGroups()).find("Baby"), std::string::npos);
}

// A pick compares a code by the column's index when the code is a whole number in its own
// text form, and by Like otherwise: the rows are those of Like either way.
TEST_F(QueriesTest, PicksByCodeGiveTheRowsOfLike) {
    // The same query with Like on the code, bound as text.
    const auto byLike = [](data::Query query, const std::string& field, int parameter,
                           const std::string& code) {
        // For the field Food_grp.FD_GRP_C and parameter 1 this looks for "Food_grp.FD_GRP_C = ?1",
        // which then becomes "Food_grp.FD_GRP_C Like ?1".
        const std::string equal = field + " = ?" + std::to_string(parameter);
        // When the query already uses Like for this code, the text is not found and the statement
        // stays as it is.
        if (const auto at = query.sql.find(equal); at != std::string::npos)
            query.sql.replace(at, equal.size(), field + " Like ?" + std::to_string(parameter));
        // Parameters count from 1 in the statement and from 0 in the vector. Binding the code as
        // text makes Like see it as it was typed, such as "09".
        query.parameters[static_cast<std::size_t>(parameter) - 1] = data::Value(code);
        return query;
    };
    // Fixed rows are checked first, because the comparisons below only say that two forms agree,
    // which two empty results would do as well.
    EXPECT_EQ(rows(foodsOfGroup("9")),
              "9001|Apples, raw, with skin|9; 9002|apricots, dried|9; 9003|Bananas, raw|9");
    EXPECT_EQ(rows(foodOfGroup("9", "9002")), "9002|apricots, dried|9");
    // The codes sit on both sides of the choice: "9" is its own text form, while "09", "9.0", " 9"
    // and "+9" have the value 9 but other text, so comparing them as numbers would find rows that
    // Like does not. "9*" holds a wildcard, and the last code is too large for a 64-bit integer.
    for (const std::string code : {"9", "1", "09", "9.0", " 9", "9*", "+9", "-9", "-0", "0", "", "x", "1001",
                                   "01001", "1001.0", "100?", "4001", "99999999999999999999"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rows(foodsOfGroup(code)), rows(byLike(foodsOfGroup(code), "Food_grp.FD_GRP_C", 1, code)));
        EXPECT_EQ(rows(foodOfGroup(code, "9002")),
                  rows(byLike(foodOfGroup(code, "9002"), "Food_grp.FD_GRP_C", 1, code)));
        EXPECT_EQ(rows(portionsOfFood(code)), rows(byLike(portionsOfFood(code), "Food_nam.FD_C", 1, code)));
        // The four combinations cover a portion and the values per 100 g, each for all nutrients
        // and for the selected ones.
        for (const bool selected : {false, true}) {
            for (const std::string factor : {"0.142", ""}) {
                const data::Query query = referenceResults("*", code, factor, selected);
                // The parentheses belong to the text searched for in the statement. The food's
                // code is parameter 2 here, as the group comes before it.
                EXPECT_EQ(rows(query), rows(byLike(query, "(Food_nam.FD_C)", 2, code)));
            }
        }
    }
}

TEST_F(QueriesTest, ReferenceQueriesScaleToThePortionOrGivePer100g) {
    // Each value is the amount per 100 g times the factor: energy is 717 x 0.142 = 101.814 and
    // calcium 24 x 0.142 = 3.408.
    EXPECT_EQ(rows(referenceResults("1", "1001", "0.142", false)),
              "Butter, salted|1 tbsp|Calcium, Ca|3.408|mg; Butter, salted|1 tbsp|Energy|101.814|kcal; "
              "Butter, salted|1 tbsp|Protein|0.1207|g; Butter, salted|1 tbsp|sugars, total|0.00852|g; "
              "Butter, salted|1 tbsp|Vitamin A, IU|354.858|IU");
    // An empty factor means no portion: the measure reads "100g" and the values are the stored
    // ones, unscaled.
    EXPECT_EQ(rows(referenceResults("9", "9003", "", false)),
              "Bananas, raw|100g|Energy|89|kcal; Bananas, raw|100g|Protein|1.09|g; "
              "Bananas, raw|100g|Vitamin C, total ascorbic acid|8.7|mg");

    // With the last argument true only nutrients listed in SelectN are shown. Neither the oil nor
    // the banana gives a row for 318, so energy alone remains: 884 x 0.135 = 119.34 for the oil.
    testing_support::executeSql("nutridex.mde", "INSERT INTO SelectN VALUES (208), (318)");
    // Both measures of the factor take part; their order between equal sort keys is the engine's.
    const std::string oil = rows(referenceResults("4", "4001", "0.135", true));
    EXPECT_TRUE(oil == "Oil, olive|1 tablespoon|Energy|119.34|kcal; Oil, olive|1 tbsp|Energy|119.34|kcal" ||
                oil == "Oil, olive|1 tbsp|Energy|119.34|kcal; Oil, olive|1 tablespoon|Energy|119.34|kcal")
        << oil;
    EXPECT_EQ(rows(referenceResults("9", "9003", "", true)), "Bananas, raw|100g|Energy|89|kcal");
}

TEST_F(QueriesTest, PlannerTotalsCountEveryRowAndKeepNulls) {
    // The two equal rows must both count: 717 x 0.142 x 2 is 203.628, and twice that is 407.256.
    // The row with amount 0 adds nothing to the totals but is still counted as a row.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (2, 0.142, 1001, 1), "
                                                "(2, 0.142, 1001, 1), (0, 0.135, 4001, 4)");
    EXPECT_EQ(rows(plannerTotals()),
              "Calcium, Ca|13.632|mg; Energy|407.256|kcal; Protein|0.4828|g; sugars, total|0.03408|g; "
              "Vitamin A, IU|1419.432|IU; Vitamin C, total ascorbic acid||mg");
    EXPECT_EQ(rows(plannerRowCount()), "3");
}

// The columns that the grids show and the exports write are fields of their results, for
// every query of each result: a misspelt field fails here, before any window shows it blank.
TEST_F(QueriesTest, EveryResultHasTheFieldsOfItsColumns) {
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (2, 0.142, 1001, 1); "
                                                "INSERT INTO SelectN VALUES (208)");
    const std::pair<data::Query, data::Columns> results[] = {
        {foodSearch("a"), foodSearchColumns()},
        {referenceResults("1", "1001", "0.142", false), referenceResultsColumns()},
        {referenceResults("1", "1001", "", false), referenceResultsColumns()},
        {referenceResults("1", "1001", "0.142", true), referenceResultsColumns()},
        {referenceResults("1", "1001", "", true), referenceResultsColumns()},
        {plannerTotals(), plannerTotalsColumns()},
        {dailyIntake(data::Value(std::int64_t{1})), dailyIntakeColumns()},
    };
    for (const auto& [query, columns] : results) {
        data::DataControl control(data::settings::ListConnection, query);
        control.refresh();
        // columnFields throws when a column's field is missing from the rows, and the statement is
        // printed so that the failing query can be told from the others.
        EXPECT_NO_THROW(data::columnFields(control.recordset(), columns)) << query.sql;
    }
}

TEST_F(QueriesTest, AColumnWhoseFieldTheRowsLackIsAnErrorNamingIt) {
    data::DataControl control(data::settings::ListConnection,
                              "SELECT Food_nam.FD_NM_E, Food_nam.FD_GRP_C FROM Food_nam");
    control.refresh();
    // The message is compared whole, which EXPECT_THROW cannot do. ADD_FAILURE is reached only
    // when nothing was thrown.
    try {
        data::columnFields(control.recordset(), foodSearchColumns());
        ADD_FAILURE() << "rows without GRP_NM_E were taken";
    } catch (const data::Error& error) {
        EXPECT_STREQ(error.what(),
                     "The column \"Food Group\" shows the field \"GRP_NM_E\", which the rows do "
                     "not have.");
    }
}

// Codes and texts are bound, never written into a query: a quote or a pattern in them is
// matched as what it is and changes no query.
TEST_F(QueriesTest, CodesAndTextsCannotChangeAQuery) {
    // Written into a statement, the first two would close a quoted text and the third would turn a
    // comparison with a number into a condition true for every row. Bound, each is one odd value
    // that matches nothing.
    for (const char* text : {"' OR '1' = '1", "x' || '", "1 OR 1 = 1"}) {
        EXPECT_EQ(rows(foodSearch(text)), "") << text;
        EXPECT_EQ(rows(foodsOfGroup(text)), "") << text;
        EXPECT_EQ(rows(portionsOfFoodByKey(text)), "") << text;
        EXPECT_EQ(rows(foodGroup(text)), "") << text;
        EXPECT_EQ(rows(referenceResults(text, text, text, false)), "") << text;
    }
}

} // namespace
