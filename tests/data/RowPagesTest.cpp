// A long list read a page at a time: the pages together are the whole list in its order,
// whatever their size, and no page leaves a read open on the file.
#include "data/RowPages.h"
#include "data/Connection.h"
#include "data/DataControl.h"
#include "data/Error.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace data::queries;

class RowPagesTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override {
        testing_support::createSmallDatabase();
        // Names that differ only in letter case keep the order of their codes.
        testing_support::executeSql("nutridex.mde",
                                    "INSERT INTO Food_nam VALUES (9010, 'BANANAS, RAW', 9), "
                                    "(9004, 'bananas, raw', 9), (9005, 'Apricots, Dried', 9);");
    }

    static std::string codes(const std::vector<data::RowPages::Row>& rows) {
        std::string out;
        for (const data::RowPages::Row& row : rows)
            out += (out.empty() ? "" : " ") + row[0].toText();
        return out;
    }

    // The code of the list's first row, then those of the pages of the given size that
    // follow it, pages apart by "|", up to the first that is not full.
    static std::string pagesOf(const data::PagedQuery& query, int size) {
        data::Connection connection("nutridex.mde");
        data::RowPages pages(connection, query);
        if (pages.firstPage().empty())
            return "";
        std::vector<data::RowPages::Row> page = {pages.firstPage().front()};
        std::string out = codes(page);
        do {
            page = pages.after(page.back(), size);
            out += "|" + codes(page);
        } while (page.size() == static_cast<std::size_t>(size));
        return out;
    }

    static std::string firstPageOf(const data::PagedQuery& query) {
        data::Connection connection("nutridex.mde");
        return codes(data::RowPages(connection, query).firstPage());
    }

    // The codes of the whole list, read at once.
    static std::string listOf(const data::Query& query) {
        data::Connection connection("nutridex.mde");
        data::RecordSet set(connection, query.sql, query.parameters);
        std::string out;
        for (int row = 0; row < set.recordCount(); ++row)
            out += (out.empty() ? "" : " ") + set.valueAt(row, 0).toText();
        return out;
    }
};

TEST_F(RowPagesTest, PagesOfAGroupAreItsWholeListInOrder) {
    const struct {
        std::string group;
        int size;
        std::string pages;
    } cases[] = {
        {"9", 1, "9001|9002|9005|9003|9004|9010|"},
        {"9", 2, "9001|9002 9005|9003 9004|9010"},
        {"9", 5, "9001|9002 9005 9003 9004 9010|"},
        {"9", 64, "9001|9002 9005 9003 9004 9010"},
        {"20", 3, ""}, // a group without foods
        {"1", 1, "1001|1002|"},
        // Codes that are no whole number go by Like, as the whole list does.
        {"9*", 4, "9001|9002 9005 9003 9004|9010"},
        {"x", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group + " by " + std::to_string(c.size));
        const std::string pages = pagesOf(foodsOfGroupInPages(c.group), c.size);
        EXPECT_EQ(pages, c.pages);
        std::string whole = pages;
        std::ranges::replace(whole, '|', ' ');
        while (whole.ends_with(' '))
            whole.pop_back();
        EXPECT_EQ(whole, listOf(foodsOfGroup(c.group)));
        EXPECT_EQ(firstPageOf(foodsOfGroupInPages(c.group)), whole);
    }
}

// The rows read on from the first page, which every reader of the pages shares, are the
// whole list in its order, however its end falls against the pages.
TEST_F(RowPagesTest, RowsReadOnAreTheWholeListInOrder) {
    for (const int foods : {0, 63, 64, 700}) {
        SCOPED_TRACE(std::to_string(foods) + " foods");
        const std::string count = std::to_string(foods);
        testing_support::executeSql(
            "nutridex.mde", "DELETE FROM Food_nam WHERE FD_GRP_C = 20; "
                            "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                                count +
                                ") INSERT INTO Food_nam SELECT 20000 + k, printf('Wheat %03d', k), "
                                "20 FROM n WHERE k <= " +
                                count + ";");
        data::Connection connection("nutridex.mde");
        data::RowPages pages(connection, foodsOfGroupInPages("20"));
        EXPECT_EQ(pages.rowsRead().size(), std::min<std::size_t>(foods, data::RowPages::FirstPageRows));
        EXPECT_FALSE(pages.readTo(static_cast<std::size_t>(foods))); // one past the last row
        EXPECT_TRUE(pages.readToEnd());
        EXPECT_EQ(codes(pages.rowsRead()), listOf(foodsOfGroup("20")));
        EXPECT_FALSE(pages.readOn());
    }
}

TEST_F(RowPagesTest, NoReadStaysOpenBetweenPagesAndAFoodAddedMeanwhileFollowsInItsPlace) {
    data::Connection connection("nutridex.mde");
    data::RowPages pages(connection, foodsOfGroupInPages("9"));
    std::vector<data::RowPages::Row> page = pages.after(pages.firstPage().front(), 1);
    EXPECT_EQ(codes(page), "9002");

    // Another connection gets the whole file for itself at once.
    data::Connection writer("nutridex.mde");
    writer.setBusyTimeout(std::chrono::milliseconds(0));
    EXPECT_NO_THROW(
        writer.execute("BEGIN EXCLUSIVE; "
                       "INSERT INTO Food_nam VALUES (9020, 'Avocados, raw', 9), (9021, 'Aaa', 9); "
                       "COMMIT;"));
    page = pages.after(page.back(), 3);
    EXPECT_EQ(codes(page), "9005 9020 9003");
    EXPECT_EQ(codes(pages.after(page.back(), 3)), "9004 9010");
}

TEST_F(RowPagesTest, AControlOpensPagesInsteadOfASetAndKeepsTheLastOnFailure) {
    data::DataControl control(data::settings::ListConnection);
    control.setRecordSource(foodsOfGroupInPages("9"));
    control.refresh();
    ASSERT_NE(control.pages(), nullptr);
    EXPECT_FALSE(control.hasRecordset());
    const data::RowPages* opened = control.pages().get();

    // A layout without the list's table: the refresh fails and the pages stay.
    testing_support::executeSql("nutridex.mde", "ALTER TABLE Food_grp RENAME TO Food_grp_gone;");
    EXPECT_THROW(control.refresh(), data::Error);
    EXPECT_EQ(control.pages().get(), opened);

    control.setRecordSource(foodsOfGroup("9"));
    testing_support::executeSql("nutridex.mde", "ALTER TABLE Food_grp_gone RENAME TO Food_grp;");
    control.refresh();
    EXPECT_EQ(control.pages(), nullptr);
    EXPECT_EQ(control.rowCount(), 6);
    control.close();
    EXPECT_EQ(control.pages(), nullptr);
}

} // namespace
