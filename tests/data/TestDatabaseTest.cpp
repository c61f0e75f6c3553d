// The database helpers of the tests fail loudly: a check built on them cannot pass on a
// query that never ran or on a layout that differs only inside an object's SQL.
#include "support/TestDatabase.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using testing_support::queryText;

class TestDatabaseTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }
};

// Fails the test it runs in when its query fails, whether the engine refuses the text or
// stops on a row.
void queryExpectingFailure(const char* sql) {
    try {
        queryText("nutridex.mde", sql);
    } catch (const std::runtime_error&) {
        return;
    }
    ADD_FAILURE() << "no exception";
}

TEST_F(TestDatabaseTest, AFailedQueryFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(queryExpectingFailure("SELECT count(*) FROM Plannr"), "no such table: Plannr");
    EXPECT_NONFATAL_FAILURE(queryExpectingFailure("SELECT abs(-9223372036854775807 - 1)"),
                            "integer overflow");
    // A query without rows, or with a null, is not a failure.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT FD_C FROM Planner"), "");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT NULL"), "");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "0");
}

TEST_F(TestDatabaseTest, TheLayoutDiffersWhenOnlyTheSqlOfAnObjectDoes) {
    const std::string before = testing_support::layoutOf("nutridex.mde");
    EXPECT_NE(before.find("CREATE VIEW Items AS"), std::string::npos) << before;
    testing_support::executeSql(
        "nutridex.mde",
        "DROP VIEW Items; CREATE VIEW Items AS SELECT FD_C, FD_NM_E, FD_GRP_C FROM Food_nam;");
    EXPECT_NE(testing_support::layoutOf("nutridex.mde"), before);
}

} // namespace
