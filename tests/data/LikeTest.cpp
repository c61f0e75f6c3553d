/*
 * Checks the pattern matching of Like at two levels. A table of patterns and texts goes straight
 * to the matcher, which covers the wildcards, lists, letter case and accents without a database.
 * The same matching is then reached through the Like operator in SQL, where numbers become text,
 * patterns are bound as parameters and values may hold a NUL. The counts expected there depend on
 * the rows of the small database, so a change to its foods or factors can change them.
 */
#include "data/Connection.h"
#include "data/JetLike.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

struct LikeCase {
    // A plain C string ends at its first NUL, so patterns and texts with a NUL are tried through
    // SQL further down.
    const char* pattern;
    const char* text;
    bool matches;
};

class JetLikeTest : public ::testing::TestWithParam<LikeCase> {};

TEST_P(JetLikeTest, MatchesLikeJet) {
    const LikeCase& c = GetParam();
    // The message shows pattern and text because the generated test names carry just an index.
    EXPECT_EQ(data::jetLike(c.pattern, c.text), c.matches) << c.pattern << " vs " << c.text;
}

// The whole text must match, so "butter" misses "Butter, salted". A '[' that is never closed
// stands for itself, and case is ignored while accents count. In "xaxxbxxxcx" the letters a, b and
// c follow in order, so "*a*b*c*" matches; in "xaxxcxxxbx" no c comes after the b.
INSTANTIATE_TEST_SUITE_P(
    Patterns, JetLikeTest,
    ::testing::Values(
        LikeCase{"*butter*", "Butter, salted", true}, LikeCase{"*BUTTER*", "peanut butter", true},
        LikeCase{"*butter*", "Margarine", false}, LikeCase{"butter", "Butter, salted", false},
        LikeCase{"*", "", true}, LikeCase{"**", "x", true}, LikeCase{"*chef's*", "Chef's salad", true},
        LikeCase{"* *", "Apples raw", true}, LikeCase{"* *", "Apples", false},
        LikeCase{"b?tter", "Butter", true}, LikeCase{"b?tter", "Btter", false},
        LikeCase{"*#*", "1 cup", true}, LikeCase{"*#*", "cup", false}, LikeCase{"[bc]*", "cheese", true},
        LikeCase{"[bc]*", "apple", false}, LikeCase{"[!bc]*", "apple", true},
        LikeCase{"[!bc]*", "Butter", false}, LikeCase{"[a-c]*", "Cheese", true},
        LikeCase{"[a-c]*", "dates", false}, LikeCase{"*[*]*", "a*b", true}, LikeCase{"*[*]*", "ab", false},
        LikeCase{"*[?]", "why?", true}, LikeCase{"*[*", "a[b", true},
        LikeCase{"*CRÈME*", "Crème fraîche", true}, LikeCase{"*FRA*", "Crème fraîche", true},
        LikeCase{"*ME F*", "Crème fraîche", true}, LikeCase{"*creme*", "Crème fraîche", false},
        LikeCase{"*salted*", "Butter, salte", false}, LikeCase{"*a*b*c*", "xaxxbxxxcx", true},
        LikeCase{"*a*b*c*", "xaxxcxxxbx", false},
        // An empty list matches the empty string; a list may hold a '['.
        LikeCase{"[]", "", true}, LikeCase{"[]", "x", false}, LikeCase{"a[]b", "ab", true},
        LikeCase{"*[]*", "Butter", true}, LikeCase{"[[]*", "[a", true}, LikeCase{"[[]*", "a", false},
        // The long s is a lower-case s.
        LikeCase{"*S*", "Hau\u017F", true}, LikeCase{"\u017F", "s", true},
        LikeCase{"[r-t]", "\u017F", true}));

class LikeInSqlTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }

    std::string scalar(const std::string& sql) {
        data::Connection connection("nutridex.mde");
        data::Statement statement = connection.prepare(sql);
        return statement.step() ? statement.column(0).toText() : "<none>";
    }
};

TEST_F(LikeInSqlTest, CodesAndFactorsMatchTheirTextForm) {
    EXPECT_EQ(scalar("SELECT count(*) FROM Food_nam WHERE FD_C Like '1001'"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM Food_nam WHERE FD_C Like '100'"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM Food_nam WHERE FD_C Like \"100*\""), "3");
    EXPECT_EQ(scalar("SELECT count(*) FROM Conv_fac WHERE CONV_FAC Like '0.142'"), "1");
    // Without wildcards the text must be exactly "1", so a factor of 1 may not be read as "1.0".
    EXPECT_EQ(scalar("SELECT count(*) FROM Conv_fac WHERE CONV_FAC Like '1'"), "1");
}

TEST_F(LikeInSqlTest, BoundPatternWithQuoteAndNullValue) {
    data::Connection connection("nutridex.mde");
    data::Statement statement = connection.prepare("SELECT FD_NM_E FROM Food_nam WHERE FD_NM_E Like ?1");
    statement.bind(1, data::Value("*' OR '1'='1*"));
    // The quotes are part of the bound value. Pasted into the SQL, the same text would add a
    // condition that is true for each row.
    EXPECT_FALSE(statement.step());
    // SQLite takes no new binding on a statement that has been stepped until it is reset.
    statement.reset();
    statement.bind(1, data::Value("*f's*"));
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.column(0).toText(), "Chef's salad");
    EXPECT_EQ(scalar("SELECT count(*) FROM Nutr_amt WHERE NT_VALUE Like '*'"), "23");
}

TEST_F(LikeInSqlTest, ANulIsACharacterOfTheValueAndOfThePattern) {
    // || binds tighter than Like, so the left side is the three characters together. Cut at the
    // NUL it would be 'a' and match.
    EXPECT_EQ(scalar("SELECT 'a' || char(0) || 'b' Like 'a'"), "0");
    EXPECT_EQ(scalar("SELECT 'a' || char(0) || 'b' Like 'a?b'"), "1");
    EXPECT_EQ(scalar("SELECT 'a' Like 'a' || char(0) || '*'"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM Food_nam WHERE FD_NM_E Like '*[]*'"), "8");
}

TEST_F(LikeInSqlTest, EscapeClauseIsRefused) {
    data::Connection connection("nutridex.mde");
    data::Statement statement =
        connection.prepare("SELECT count(*) FROM Food_nam WHERE FD_NM_E Like 'a!*' ESCAPE '!'");
    // Preparing succeeds; the refusal comes when the statement runs. A literal star is written [*]
    // instead.
    EXPECT_THROW(statement.step(), data::Error);
}

} // namespace
