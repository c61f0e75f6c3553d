#include "ImportTestSupport.h"
#include "SourceFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using import_test::queryRows;
using import_test::runImport;
using Rows = std::vector<std::string>;

TEST(SrImport, BuildsTheDatabaseInTheWorkingFolder) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    const auto result = runImport({"sr", "sr"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "Built nutridex.mde: 4 foods, 2 groups, 4 nutrients, 7 values, 6 measures, 13 factors\n");
    EXPECT_EQ(result.err, "") << "progress is silent when not on a terminal";

    const char* db = "nutridex.mde";
    EXPECT_EQ(queryRows(db, "SELECT * FROM Food_grp ORDER BY 1"),
              (Rows{"1|Dairy and Egg Products", "11|Vegetables and Vegetable Products"}));
    EXPECT_EQ(queryRows(db, "SELECT * FROM Food_nam ORDER BY 1"),
              (Rows{"1001|Butter, salted|1", "1009|Cheese, cheddar|1", "11090|Broccoli, raw|11",
                    "11999|Purée of “garden” peas|11"}));
    EXPECT_EQ(queryRows(db, "SELECT * FROM NUTR_NAM ORDER BY 1"),
              (Rows{"203|Protein|g", "208|Energy|kcal", "313|Fluoride, F|µg", "320|Vitamin A, RAE|µg"}));
    // Cheddar's energy is left empty in the file: unknown, so no row rather than 0.
    EXPECT_EQ(queryRows(db, "SELECT * FROM Nutr_amt ORDER BY 1, 2"),
              (Rows{"1001|203|0.85", "1001|208|717.0", "1001|313|2.8", "1001|320|684.0", "1009|203|24.9",
                    "11090|208|34.0", "11999|203|5.2"}));
    // The measures of the file (peas have none); every food's "1 g" and "100 g" come on top.
    EXPECT_EQ(queryRows(db, "SELECT FD_C, MSR_MN_E, CONV_FAC FROM Conv_fac JOIN Measure USING (MSR_C) "
                            "WHERE MSR_MN_E NOT IN ('1 g', '100 g') ORDER BY FD_C, MSR_MN_E"),
              (Rows{"1001|1 pat (1\" sq, 1/3\" high)|0.05", "1001|1 tbsp|0.142", "1009|1 cup, diced|1.32",
                    "11090|0.5 cup, chopped|0.44", "11090|1 tbsp|0.044"}));
    // Factors equal the literal of their text, as the program's "=" and Like compare them.
    EXPECT_EQ(queryRows(db, "SELECT count(*) FROM Conv_fac WHERE CONV_FAC IN (0.142, 0.044, 0.44)"),
              Rows{"3"});
    // One row per text: the two foods' "1 tbsp" is one measure.
    EXPECT_EQ(queryRows(db, "SELECT count(*) FROM Measure"), Rows{"6"});
    EXPECT_EQ(queryRows(db, "SELECT count(*) FROM Planner UNION ALL SELECT count(*) FROM SelectN"),
              (Rows{"0", "0"}));
    EXPECT_EQ(
        queryRows(db, "SELECT Name, Release, Publisher, Url FROM Data_source"),
        Rows{"USDA National Nutrient Database for Standard Reference|unknown|"
             "U.S. Department of Agriculture, Agricultural Research Service|https://www.ars.usda.gov/"});
    EXPECT_NE(queryRows(db, "SELECT count(*) FROM sqlite_stat1"), Rows{"0"})
        << "the import ends with ANALYZE";
    // The name search's count of the names' runs of three characters, in small letters, and
    // beyond ASCII as they stand ("rée" is no "ree").
    EXPECT_EQ(queryRows(db, "SELECT Trigram || ' ' || Foods FROM Food_name_trigram WHERE Trigram IN "
                            "('che', 'ree', 'rée', '“ga', 'bro', 'Bro') ORDER BY Trigram"),
              (Rows{"bro 1", "che 1", "rée 1", "“ga 1"}));
    // The empty working tables are planned as the small tables they are in use.
    EXPECT_EQ(
        queryRows(db, "SELECT tbl || ' ' || stat FROM sqlite_stat1 WHERE tbl IN ('Planner', 'SelectN') "
                      "ORDER BY tbl"),
        (Rows{"Planner 20 1", "SelectN " + queryRows(db, "SELECT count(*) FROM NUTR_NAM").front() + " 1"}));
}

TEST(SrImport, ReleaseOptionNamesTheRelease) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    ASSERT_EQ(runImport({"--release", "SR27 sample", "-o", "other.mde", "sr", "sr"}).exitCode, 0);
    EXPECT_EQ(queryRows("other.mde", "SELECT Release FROM Data_source"), Rows{"SR27 sample"});
    EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
}

TEST(SrImport, FileNamesAreFoundIgnoringCase) {
    testing_support::ScopedWorkDir dir;
    import_test::Files files;
    for (auto& [name, bytes] : import_test::srFiles())
        files[name.substr(0, name.size() - 3) + "TXT"] = bytes;
    import_test::writeFolder("sr", files);
    EXPECT_EQ(runImport({"sr", "sr"}).exitCode, 0);
}

// A file saved as UTF-8 is read as UTF-8; a file of the release's own code page stays
// Windows-1252, each file by its own bytes.
TEST(SrImport, ReadsAUtf8FileAsUtf8) {
    testing_support::ScopedWorkDir dir;
    auto files = import_test::srFiles();
    const std::string peas = "Pur\xe9"
                             "e of \x93garden\x94 peas";
    files["FOOD_DES.txt"].replace(files["FOOD_DES.txt"].find(peas), peas.size(), "Crème brûlée");
    import_test::writeFolder("sr", files);
    const auto result = runImport({"sr", "sr"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT FD_NM_E FROM Food_nam WHERE FD_C = 11999"),
              Rows{"Crème brûlée"});
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT UNIT FROM NUTR_NAM WHERE NT_C = 313"), Rows{"µg"});
}

// Each malformed input stops the import with the file, the line and what is wrong, and
// leaves the existing database as it was, even when asked to replace it.
TEST(SrImport, MalformedInputStopsNamingFileAndLineAndKeepsTheDatabase) {
    using namespace std::string_literals;
    struct Case {
        std::string file;
        std::string from;
        std::string to;
        std::string message;
    };
    const Case cases[] = {
        {"NUT_DATA.txt", "~313~^2.8^", "~313~^2,8^", "NUT_DATA.txt: line 3: Nutr_Val is '2,8', not a number"},
        {"FOOD_DES.txt", "~Cheese, cheddar~", "~Cheese, cheddar",
         "FOOD_DES.txt: line 2: text follows the closing '~'"},
        {"WEIGHT.txt", "~11090~^2", "~99999~^2", "WEIGHT.txt: line 5: food 99999 is not in FOOD_DES.txt"},
        {"WEIGHT.txt", "^14.2^", "^^", "WEIGHT.txt: line 2: Gm_Wgt is empty"},
        {"NUT_DATA.txt", "~11090~^~208~^34^0^^~4~^^^^^^^^^^^^", "~11090~^~208~",
         "NUT_DATA.txt: line 7: has 2 fields, expected 18: the line is cut short"},
        // The last line, cut in the middle of a number: 5 would be stored for 5.2.
        {"NUT_DATA.txt", "~11999~^~203~^5.2^0^^~4~^^^^^^^^^^^^", "~11999~^~203~^5",
         "NUT_DATA.txt: line 8: has 3 fields, expected 18: the line is cut short"},
        {"WEIGHT.txt", "^14.2^", "^0^", "WEIGHT.txt: line 2: Gm_Wgt is '0', not a weight above 0"},
        {"WEIGHT.txt", "^14.2^", "^-14.2^", "WEIGHT.txt: line 2: Gm_Wgt is '-14.2', not a weight above 0"},
        {"FOOD_DES.txt", "~Cheese, cheddar~", "~Cheese,\0 cheddar~"s,
         "FOOD_DES.txt: line 2: holds a NUL byte, which no text of the food data has"},
        {"NUT_DATA.txt", "~11090~^~208~", "~11090~^~209~",
         "NUT_DATA.txt: line 7: nutrient 209 is not in NUTR_DEF.txt"},
        {"FOOD_DES.txt", "~11090~^~1100~", "~11090~^~1150~",
         "FOOD_DES.txt: line 3: FdGrp_Cd '1150' is not a group of FD_GROUP.txt"},
    };
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("good", import_test::srFiles());
    ASSERT_EQ(runImport({"sr", "good"}).exitCode, 0);
    const std::string before = import_test::readFile("nutridex.mde");
    const auto entries = import_test::folderEntries(".");

    for (const Case& test : cases) {
        auto files = import_test::srFiles();
        const auto at = files[test.file].find(test.from);
        ASSERT_NE(at, std::string::npos) << test.from;
        files[test.file].replace(at, test.from.size(), test.to);
        std::filesystem::remove_all("bad");
        import_test::writeFolder("bad", files);

        const auto result = runImport({"--force", "sr", "bad"});
        EXPECT_EQ(result.exitCode, 1) << test.message;
        EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.rfind("nutridex-import: bad/" + test.file, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
        std::filesystem::remove_all("bad");
        EXPECT_EQ(import_test::folderEntries("."), entries) << "no temporary file is left behind";
        EXPECT_EQ(import_test::readFile("nutridex.mde"), before);
    }
}

TEST(SrImport, MissingFileIsNamed) {
    testing_support::ScopedWorkDir dir;
    auto files = import_test::srFiles();
    files.erase("WEIGHT.txt");
    import_test::writeFolder("sr", files);
    const auto result = runImport({"sr", "sr"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nutridex-import: sr has no file WEIGHT.txt\n");
    EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
}

} // namespace
