// The name search goes through the name index and finds exactly the foods that Like finds
// when it reads every name, whatever the pattern, and the index follows every change of the
// food table.
#include "data/Connection.h"
#include "data/Queries.h"
#include "data/RowPages.h"
#include "data/Schema.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::executeSql;

// Names that show where an index of runs of characters could part from Like: letter case
// beyond ASCII, the long s, characters the index's own query language gives a meaning,
// pattern characters taken literally, a NUL, a malformed byte and an overlong form ('A' as
// the two bytes C1 81, which Like must not take for an 'A').
const char* const Foods = R"sql(
INSERT INTO Food_grp VALUES (1, 'Group');
INSERT INTO Food_nam VALUES
    (1, 'Butter, salted', 1), (2, 'PEANUT BUTTER, smooth', 1), (3, 'Crème fraîche', 1),
    (4, 'CRÈME BRÛLÉE', 1), (5, 'Éclair, chocolate', 1), (6, 'éclair, almond', 1),
    (7, 'Haſelnuts, the long s', 1), (8, 'Chef''s salad', 1), (9, 'Tea "double" strength', 1),
    (10, 'AND OR NOT NEAR', 1), (11, 'a*b star fruit', 1), (12, 'why? juice', 1),
    (13, 'Vitamin 123 mix', 1), (14, '[bracket] bread', 1), (15, 'x^y:z(w)-v+u', 1),
    (16, 'Straße brot', 1), (19, 'Hazelnuts, raw', 1);
INSERT INTO Food_nam VALUES (17, CAST(X'6162630064656667' AS TEXT), 1),
    (18, CAST(X'4D43C18142206CE8726D65' AS TEXT), 1);
)sql";

class NameIndexTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createDatabase("nutridex.mde", Foods); }

    // The food codes a query gives, in its order.
    static std::string codes(const data::Query& query) {
        data::Connection connection("nutridex.mde");
        data::Statement statement = data::prepare(connection, query);
        std::string out;
        while (statement.step())
            out += (out.empty() ? "" : " ") + statement.column(0).toText();
        return out;
    }
    // The name search as the program runs it, by code.
    static std::string searched(const std::string& text) {
        data::Query query = data::queries::foodSearch(text);
        query.sql.replace(0, query.sql.find(','), "SELECT Food_nam.FD_C");
        return codes(query);
    }
    // The codes of the paged search: its first row, then pages of two after it.
    static std::string inPagesOfTwo(const std::string& text) {
        data::Connection connection("nutridex.mde");
        data::RowPages pages(connection, data::queries::foodSearchInPages(text));
        if (pages.firstPage().empty())
            return "";
        const int code = pages.fieldIndex("FD_C");
        std::vector<data::RowPages::Row> page = {pages.firstPage().front()};
        std::string out;
        do {
            for (const data::RowPages::Row& row : page)
                out += (out.empty() ? "" : " ") + row[static_cast<std::size_t>(code)].toText();
            page = pages.after(page.back(), 2);
        } while (!page.empty());
        return out;
    }
    // Like on every name, as the search read them before the index.
    static std::string scanned(const std::string& text) {
        return codes(
            {"SELECT FD_C FROM Food_nam WHERE FD_NM_E Like '*' || ?1 || '*' ORDER BY FD_NM_E, FD_C", {text}});
    }
};

// The results window reads the search a page at a time, each page after the last row read:
// the pages are the whole list in its order, names that compare equal by code, with the
// name index and without it.
TEST_F(NameIndexTest, PagesOfTheSearchAreTheWholeListInOrder) {
    executeSql(
        "nutridex.mde",
        "INSERT INTO Food_nam VALUES (22, 'tie, even', 1), (20, 'TIE, EVEN', 1), (21, 'Tie, Even', 1)");
    for (const char* text : {"a", "e", "tie", "TIE, E", "butter", "*", "?", "xyzzy"})
        EXPECT_EQ(inPagesOfTwo(text), scanned(text)) << text;
}

TEST_F(NameIndexTest, FindsWhatLikeFindsOnEveryName) {
    struct Case {
        const char* text;
        const char* found; // as a check that the case finds what it is about
    };
    const Case cases[] = {
        {"butter", "1 2"},
        {"BUTTER, S", "1 2"},
        {"utter, s", "1 2"},
        {"crème", "4 3"},
        {"CRÈME", "4 3"},
        {"ÉCLAIR", "6 5"},
        {"me f", "3"},
        {"creme", ""},
        {"haſel", "7"},
        {"HASELNUTS", "7"},
        {"chef's", "8"},
        {"\"double\"", "9"},
        {"\"", "9"},
        {"and or not", "10"},
        {"NEAR", "10"},
        {"a[*]b", "11"},
        {"a*b", "14 11 17 2 16 9"},
        {"why[?]", "12"},
        {"y? j", "12"},
        {"###", "13"},
        {"n 12#", "13"},
        {"[[]bracket]", "14"},
        {"[b]racket", "14"},
        {"[!x]utter", "1 2"},
        {"[a-c]utter", "1 2"},
        {"x^y:z(w)-v+u", "15"},
        {"^y:", "15"},
        {"ße b", "16"},
        {"strasse", ""},
        {"defg", "17"},
        {"c?def", "17"},
        {"mcab", ""},
        {"B l", "18"},
        {"rme", "18"},
        {"bu*ter", "1 2"},
        {"b?tter", "1 2"},
        {"ter*sal", "1"},
        {"nut", "7 19 2"},
        {"a", nullptr},
        {"", nullptr},
        {"*", nullptr},
        {"zzz", ""},
        {"butter]", ""},
        {"[butter", ""},
    };
    // The paged search asks the index for the rarest runs by the importer's count of them,
    // and for all of them before any count was made.
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted" : "not counted");
        if (counted) {
            data::Connection connection("nutridex.mde");
            data::countNameTrigrams(connection);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const std::string scan = scanned(c.text);
            EXPECT_EQ(searched(c.text), scan);
            EXPECT_EQ(inPagesOfTwo(c.text), scan);
            if (c.found) {
                EXPECT_EQ(scan, c.found);
            }
        }
    }
}

TEST_F(NameIndexTest, PagedSearchFindsFoodsAddedAfterTheCount) {
    {
        data::Connection connection("nutridex.mde");
        data::countNameTrigrams(connection);
    }
    ASSERT_EQ(testing_support::queryText("nutridex.mde",
                                         "SELECT Foods FROM Food_name_trigram WHERE Trigram = 'utt'"),
              "2");
    // Runs the count does not know, alone and beside runs it knows.
    executeSql("nutridex.mde", "INSERT INTO Food_nam VALUES (40, 'Zyxwvut ale', 1), (41, 'Butter, zyxw', 1)");
    for (const char* text : {"zyxw", "ZYXWVUT", "butter, zy", "ter*zyx", "utt"})
        EXPECT_EQ(inPagesOfTwo(text), scanned(text)) << text;
    EXPECT_EQ(inPagesOfTwo("zyxw"), "41 40");
}

TEST_F(NameIndexTest, FollowsEveryChangeOfTheFoods) {
    executeSql("nutridex.mde", "INSERT INTO Food_nam VALUES (30, 'Quinoa, cooked', 1);"
                               "UPDATE Food_nam SET FD_NM_E = 'Quinoa, uncooked' WHERE FD_C = 1;"
                               "UPDATE Food_nam SET FD_C = 31 WHERE FD_C = 2;"
                               "DELETE FROM Food_nam WHERE FD_C = 3;"
                               "REPLACE INTO Food_nam VALUES (4, 'Quinoa flakes', 1);");
    EXPECT_EQ(searched("quinoa"), "4 30 1");
    EXPECT_EQ(searched("butter"), "31");
    EXPECT_EQ(searched("salted"), "");
    EXPECT_EQ(searched("crème"), "");
    EXPECT_EQ(testing_support::queryText("nutridex.mde", "SELECT count(*) FROM Food_name_index"),
              testing_support::queryText("nutridex.mde", "SELECT count(*) FROM Food_nam"));
}

TEST_F(NameIndexTest, AnUpgradedFileFindsTheFoodsItHeld) {
    testing_support::createFirstVersionDatabase("old.mde", Foods);
    {
        data::Connection connection("old.mde");
        data::upgradeDatabase(connection);
    }
    std::filesystem::rename("old.mde", "nutridex.mde");
    EXPECT_EQ(searched("butter"), "1 2");
    EXPECT_EQ(searched("haſel"), "7");
    EXPECT_EQ(searched("defg"), "17");
    EXPECT_EQ(inPagesOfTwo("butter"), "1 2");
    EXPECT_EQ(testing_support::queryText("nutridex.mde",
                                         "SELECT Foods FROM Food_name_trigram WHERE Trigram = 'utt'"),
              "2");
}

} // namespace
