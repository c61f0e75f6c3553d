#include "data/Connection.h"
#include "data/Value.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, GeneralForm) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.142, "0.142"},
        {2.27, "2.27"},
        {0.3333333, "0.3333333"},
        {717, "717"},
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "0.00001"},
        {1e20, "1E+20"},
        {-0.0, "0"},
        {2499.0 * 0.142, "354.858"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(data::numberText(value), text) << value;
}

TEST(NumberText, ValueTextForms) {
    EXPECT_EQ(data::Value().toText(), "");
    EXPECT_EQ(data::Value(std::int64_t{1001}).toText(), "1001");
    EXPECT_EQ(data::Value(0.05).toText(), "0.05");
    EXPECT_EQ(data::Value("Butter").toText(), "Butter");
    EXPECT_TRUE(data::Value().isNull());
}

// The factor text of a portion list goes into both a quoted Like and an unquoted '='.
TEST(NumberText, FactorTextFindsItsOwnRowBothWays) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    data::Connection connection("nutridex.mde");
    for (const char* literal : {"0.142", "2.27", "0.3333333", "1", "0.135"}) {
        data::Statement read =
            connection.prepare(std::string("SELECT CONV_FAC FROM Conv_fac WHERE abs(CONV_FAC - ") + literal +
                               ") < 1e-12 LIMIT 1");
        ASSERT_TRUE(read.step()) << literal;
        const std::string text = read.column(0).toText();
        const std::string like = "SELECT count(*) FROM Conv_fac WHERE CONV_FAC Like '" + text + "'";
        const std::string equal = "SELECT count(*) FROM Conv_fac WHERE CONV_FAC = " + text;
        data::Statement byLike = connection.prepare(like);
        data::Statement byEqual = connection.prepare(equal);
        ASSERT_TRUE(byLike.step());
        ASSERT_TRUE(byEqual.step());
        EXPECT_GT(byLike.column(0).toInteger(), 0) << text;
        EXPECT_EQ(byLike.column(0).toInteger(), byEqual.column(0).toInteger()) << text;
    }
}

} // namespace
