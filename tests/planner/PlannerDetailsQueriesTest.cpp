/*
 * Checks that codeInQuery returns numeric codes unchanged and throws data::Error for text that is
 * not exactly one number, such as "9;" or "1.2.3".
 */
#include "planner/PlannerDetailsQueries.h"

#include "data/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(PlannerDetailsQueries, CodesOfTheListsPassAndOtherTextCannotReachTheQuery) {
    for (const char* code : {"", "1001", "9", "0.135", "0.3333333", "-2", "1.5e-07"})
        EXPECT_EQ(planner::codeInQuery(code), code);
    for (const char* text : {"1' OR '1' = '1", "1 OR 1 = 1", "9;", "abc", " 9", "1.2.3"})
        EXPECT_THROW(planner::codeInQuery(text), data::Error) << text;
}

} // namespace
