#include "ImportTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using import_test::queryRows;
using Rows = std::vector<std::string>;

// The full SR28 ASCII release, where this machine has a copy of it: the folder named by the
// environment variable NUTRIDEX_SR28_DIR, or else by the CMake variable of that name.
std::filesystem::path sr28Folder() {
    if (const char* folder = std::getenv("NUTRIDEX_SR28_DIR"); folder && *folder)
        return folder;
    return NUTRIDEX_SR28_DIR;
}

TEST(RealData, Sr28ImportsCompletely) {
    const std::filesystem::path folder = sr28Folder();
    if (!std::filesystem::exists(folder / "NUT_DATA.txt"))
        GTEST_SKIP() << "No USDA SR28 release at " << folder
                     << ": set NUTRIDEX_SR28_DIR (in the environment, or with cmake -D) to a folder of "
                        "its ASCII files (FOOD_DES.txt, NUT_DATA.txt, ...) to run this test.";
    testing_support::ScopedWorkDir dir;
    const auto result = import_test::runImport({"sr", folder.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(
        result.out.rfind("Built nutridex.mde: 8789 foods, 25 groups, 150 nutrients, 679045 values, ", 0), 0u)
        << result.out;
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT NT_VALUE FROM Nutr_amt WHERE FD_C = 1001 AND NT_C = 208"),
              Rows{"717.0"});
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT CONV_FAC FROM Conv_fac JOIN Measure USING (MSR_C) "
                                        "WHERE FD_C = 1001 AND MSR_MN_E = '1 tbsp' AND CONV_FAC = 0.142"),
              Rows{"0.142"});
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Release FROM Data_source"), Rows{"SR28"});
    // Every food has its "1 g" and "100 g", and no food is left without a portion.
    EXPECT_EQ(
        queryRows("nutridex.mde",
                  "SELECT count(*) FROM Food_nam WHERE "
                  "(SELECT count(*) FROM Conv_fac JOIN Measure USING (MSR_C) WHERE Conv_fac.FD_C = "
                  "Food_nam.FD_C AND ((MSR_MN_E = '1 g' AND CONV_FAC = 0.01) OR (MSR_MN_E = '100 g' AND "
                  "CONV_FAC = 1))) = 2"),
        Rows{"8789"});
}

} // namespace
