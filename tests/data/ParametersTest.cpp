// Outside text reaches a query only as a bound parameter: quotes and SQL in it are plain
// text, while Like's pattern characters keep their meaning.
#include "data/DataControl.h"
#include "data/Error.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ParametersTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    // Built before SetUp creates the database, so rows can be read only from the refresh in
    // names() on.
    data::DataControl control{data::settings::SearchDatabase};
    void SetUp() override { testing_support::createSmallDatabase(); }

    // Joins the first column of the rows found with "; ", in the order of the query; no rows give
    // "".
    std::string names(const std::string& text) {
        control.setRecordSource(data::queries::foodSearch(text));
        control.refresh();
        std::string out;
        for (int r = 0; r < control.rowCount(); ++r)
            out += (r ? "; " : "") + control.recordset().valueAt(r, 0).toText();
        return out;
    }
};

// Spliced into the SQL, "' OR 1=1 --" could turn the condition true for every food; bound, it is a
// text no name contains. In "r?w" the '?' stands for one character and finds "raw".
TEST_F(ParametersTest, TextIsMatchedAsTextWithPatternCharactersKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"chef's", "Chef's salad"},
        {"' OR 1=1 --", ""},
        {"'", "Chef's salad"},
        {"r?w", "Apples, raw, with skin; Bananas, raw"},
        {"[bc]a", "Babyfood, apple juice; Bananas, raw"},
        {"#", ""},
        {"CHEESE", "cheese, cheddar"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(names(text), expected) << "search text: " << text;
}

TEST_F(ParametersTest, RequeryBindsAgainAndAPlainSourceDropsTheParameters) {
    names("apple");
    testing_support::executeSql("nutridex.mde", "INSERT INTO Food_nam VALUES (9100, 'Crab apple', 9)");
    // "apple" found two names before the insert. Three now show that requery reads the table again
    // with the same text still bound.
    control.recordset().requery();
    EXPECT_EQ(control.rowCount(), 3);
    EXPECT_FALSE(control.recordset().isUpdatable());

    testing_support::executeSql("nutridex.mde", "INSERT INTO SelectN VALUES (208)");
    // A source given as plain SQL has no place for the search text, so the old parameters must go
    // before the refresh.
    control.setRecordSource("select NT_C from SelectN");
    EXPECT_TRUE(control.parameters().empty());
    EXPECT_NO_THROW(control.refresh());
    EXPECT_EQ(control.recordset().field("NT_C").toText(), "208");
}

} // namespace
