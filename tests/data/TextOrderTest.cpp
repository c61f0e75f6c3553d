// Text columns compare and sort ignoring the case of the same letters as Like, in every
// query, with the indexes still used and consistent.
#include "data/CaseBlind.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "support/TestDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::queryText;

// Checks one case-blind text order at two levels. The comparison function is called directly on
// pairs of UTF-8 strings, then the same order is read back through SQL from a database file in a
// scratch folder, where sorting, equality, grouping and the index must agree. The last test starts
// from a file with indexes in another order and expects the upgrade to rebuild them.
TEST(TextOrder, IgnoresTheCaseOfLatinLettersBeyondAscii) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // The literals are split after the escapes because a hex escape takes in every hex digit that
    // follows: in "\xA9clair" the c would be read as part of the number.
    const Case cases[] = {
        {"\xC3\x89"
         "clair",
         "\xC3\xA9"
         "clair",
         0}, // Éclair, éclair
        {"\xC3\xA9"
         "clair, almond",
         "\xC3\x89"
         "clair, chocolate",
         -1},                            // éclair before Éclair
        {"\xC5\x92UF", "\xC5\x93uf", 0}, // ŒUF, œuf
        {"\xC5\xBD"
         "ito",
         "\xC5\xBE"
         "ITO",
         0}, // Žito, žITO
        {"\xC3\x9C"
         "ber",
         "\xC3\xBC"
         "bera",
         -1}, // Über, übera
        {"zebra",
         "\xC3\xA9"
         "clair",
         -1}, // ASCII before accented
        {"Butter", "butter, salted", -1},
        {"\xC3\x97", "\xC3\xB7", -1}, // ×, ÷: not letters
        {"a\xC3", "a\xC3", 0},        // a cut-off sequence
    };
    for (const Case& c : cases) {
        // Only the sign counts, so any positive result becomes 1 and any negative one -1.
        EXPECT_EQ((data::compareCaseBlind(c.a, c.b) > 0) - (data::compareCaseBlind(c.a, c.b) < 0), c.order)
            << c.a << " vs " << c.b;
        // Swapping the arguments must turn the sign round; an index cannot be searched by an order
        // that contradicts itself.
        EXPECT_EQ((data::compareCaseBlind(c.b, c.a) > 0) - (data::compareCaseBlind(c.b, c.a) < 0), -c.order)
            << c.b << " vs " << c.a;
    }
}

// 1102 and 1103 differ only in case, and 1101 sorts after both although it is inserted first, so
// insertion order cannot pass for sorted order.
const char* const Eclairs = "INSERT INTO Food_nam VALUES (1101, '\xC3\x89"
                            "clair, chocolate', 1), "
                            "(1102, '\xC3\xA9"
                            "clair, almond', 1), (1103, '\xC3\x89"
                            "CLAIR, ALMOND', 1);";

class TextOrderInSql : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;

    // Joins one column of all rows with "; ", so the order of the rows is part of what is
    // compared.
    static std::string column(data::Connection& connection, const std::string& sql, int index = 0) {
        data::Statement statement = connection.prepare(sql);
        std::string out;
        while (statement.step())
            out += (out.empty() ? "" : "; ") + statement.column(index).toText();
        return out;
    }
};

TEST_F(TextOrderInSql, SortsComparesAndGroupsByTheIndexIgnoringCase) {
    testing_support::createDatabase("nutridex.mde", testing_support::fixtureSql("small.sql") + Eclairs);
    data::Connection connection("nutridex.mde");
    const std::string byGroup = "SELECT FD_NM_E FROM Food_nam WHERE FD_GRP_C = 1 ORDER BY FD_NM_E";
    EXPECT_EQ(column(connection, byGroup), "Butter, salted; cheese, cheddar; \xC3\xA9"
                                           "clair, almond; \xC3\x89"
                                           "CLAIR, ALMOND; "
                                           "\xC3\x89"
                                           "clair, chocolate");
    // Column 3 of the query plan is its readable detail, which names the index used.
    EXPECT_NE(column(connection, "EXPLAIN QUERY PLAN " + byGroup, 3).find("Food_nam_by_group"),
              std::string::npos);
    EXPECT_EQ(column(connection, "SELECT FD_C FROM Food_nam WHERE FD_GRP_C = 1 AND FD_NM_E = "
                                 "'\xC3\x89"
                                 "CLAIR, almond' ORDER BY FD_C"),
              "1102; 1103");
    // Only the group of 1102 and 1103 has more than one row, so a single "2" also shows that no
    // other names were merged.
    EXPECT_EQ(column(connection, "SELECT count(*) FROM Food_nam GROUP BY FD_NM_E HAVING count(*) > 1"), "2");
    EXPECT_EQ(column(connection, "PRAGMA integrity_check"), "ok");
}

// A file whose indexes the engine's own NOCASE built is put in the program's order by the
// upgrade, and then checks as sound.
TEST_F(TextOrderInSql, UpgradeRebuildsIndexesInTheProgramsOrder) {
    testing_support::createFirstVersionDatabase("nutridex.mde", testing_support::fixtureSql("small.sql"));
    // Opened without data::Connection, so NOCASE here is SQLite's own, which folds ASCII letters
    // only. É (C3 89) then sorts before é (C3 A9), giving 1103, 1101, 1102 in the index.
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open("nutridex.mde", &plain), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(plain, (std::string("REINDEX NOCASE;") + Eclairs).c_str(), nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(plain);

    data::Connection connection("nutridex.mde");
    // The file must be unsound first, or the "ok" after the upgrade would prove nothing.
    EXPECT_NE(column(connection, "PRAGMA integrity_check"), "ok");
    data::upgradeDatabase(connection);
    EXPECT_EQ(column(connection, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(
        column(connection, "SELECT FD_C FROM Food_nam WHERE FD_GRP_C = 1 AND FD_NM_E > 'd' ORDER BY FD_NM_E"),
        "1102; 1103; 1101");
}

} // namespace
