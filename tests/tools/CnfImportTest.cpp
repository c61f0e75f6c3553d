/*
 * Runs the importer on folders of CNF files written for the test and compares its exit code, its
 * messages and the database it builds. One set of good sample files serves all the tests: the
 * first imports it as it is, the others change a copy by replacing text in it. All paths are
 * relative, so a ScopedWorkDir is made before anything is written.
 */
#include "ImportTestSupport.h"
#include "SourceFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using import_test::queryRows;
using import_test::runImport;
using Rows = std::vector<std::string>;

TEST(CnfImport, ReadsTheCsvFilesAsPublished) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("cnf", import_test::cnfFiles());
    const auto result = runImport({"cnf", "cnf"});
    // ASSERT, because after a failed import there is no database worth querying, and the
    // importer's own message explains more than the failed queries would.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The counts include the gram portions added to every food. The files give 3 measures, and "1
    // g" and "100 g" make 5; they give 3 factors, and two for each of the 3 foods make 9.
    EXPECT_EQ(result.out,
              "Built nutridex.mde: 3 foods, 2 groups, 4 nutrients, 5 values, 5 measures, 9 factors\n");
    EXPECT_EQ(result.err, "");

    const char* db = "nutridex.mde";
    EXPECT_EQ(queryRows(db, "SELECT * FROM Food_grp ORDER BY 1"),
              (Rows{"1|Dairy and Egg Products", "3|Babyfoods"}));
    // These names cover the awkward texts: an accented letter, a comma inside quotes, and doubled
    // quotes that must come out single.
    EXPECT_EQ(queryRows(db, "SELECT * FROM Food_nam ORDER BY 1"),
              (Rows{"2|Cheese soufflé, baked|1", "4|Babyfood cereal|3", "5|Yogurt, \"Greek\" style|1"}));
    // Units normalised; the nutrient of ID 859 is stored under its code 605.
    EXPECT_EQ(queryRows(db, "SELECT * FROM NUTR_NAM ORDER BY 1"),
              (Rows{"203|PROTEIN|g", "208|ENERGY (KILOCALORIES)|kcal", "417|FOLATE|µg",
                    "605|FATTY ACIDS, TOTAL TRANS|g"}));
    // The NA folate and the blank energy of food 4 are unknown: no rows.
    EXPECT_EQ(queryRows(db, "SELECT * FROM Nutr_amt ORDER BY 1, 2"),
              (Rows{"2|203|9.5", "2|208|208.0", "2|605|0.3", "4|203|12.1", "5|208|97.0"}));
    EXPECT_EQ(queryRows(db, "SELECT * FROM Measure WHERE MSR_MN_E NOT IN ('1 g', '100 g') ORDER BY 1"),
              (Rows{"341|1 cup, diced", "383|250ml", "1455|15 ml"}));
    // The factors as given: they already scale 100 g to the portion. Food 5 has none (only
    // the "1 g" and "100 g" every food gets).
    EXPECT_EQ(queryRows(db, "SELECT Conv_fac.* FROM Conv_fac JOIN Measure USING (MSR_C) WHERE MSR_MN_E NOT "
                            "IN ('1 g', '100 g') ORDER BY 1, 2"),
              (Rows{"2|341|0.40152", "2|383|0.5019", "4|1455|0.15"}));
    EXPECT_EQ(queryRows(db, "SELECT Name, Release, Publisher FROM Data_source"),
              Rows{"Canadian Nutrient File|2015|Health Canada"});
}

TEST(CnfImport, ReadsAUtf8FileWithOrWithoutAByteOrderMarkAsUtf8) {
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        // A new folder for each pass, so the second cannot read the database built by the first.
        testing_support::ScopedWorkDir dir;
        auto files = import_test::cnfFiles();
        std::string& names = files["FOOD NAME.csv"];
        // The sample holds é as the single byte E9. Each one becomes the two bytes C3 A9, neither
        // of which is E9, so searching again from the start comes to an end.
        for (auto at = names.find('\xe9'); at != std::string::npos; at = names.find('\xe9'))
            names.replace(at, 1, "é");
        names.insert(0, mark);
        import_test::writeFolder("cnf", files);
        const auto result = runImport({"cnf", "cnf"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(queryRows("nutridex.mde", "SELECT FD_NM_E FROM Food_nam WHERE FD_C = 2"),
                  Rows{"Cheese soufflé, baked"});
        // NUTRIENT NAME.csv was not changed, so this checks that a UTF-8 file beside it does not
        // upset how its unit is read.
        EXPECT_EQ(queryRows("nutridex.mde", "SELECT UNIT FROM NUTR_NAM WHERE NT_C = 417"), Rows{"µg"});
    }
}

TEST(CnfImport, MalformedInputStopsNamingFileAndLine) {
    using namespace std::string_literals;
    // One fault: the first occurrence of from in the named file is replaced by to. The expected
    // message starts at the file name, as the folder is added in the comparison.
    struct Case {
        std::string file;
        std::string from;
        std::string to;
        std::string message;
    };
    // Two literals need their odd form. The s suffix keeps the text after the NUL, where a plain
    // literal would end at "1,1,Da". The row with "C\xe9r\xe9" is split before "ales" because the
    // a would be read as one more hex digit of the escape. Note also the value cut from 97 to 9: 9
    // is a valid number, so only the count of 3 fields against 7 gives the damage away.
    const Case cases[] = {
        {"FOOD NAME.csv", "\"Yogurt, \"\"Greek\"\" style\"", "\"Yogurt, Greek style",
         "FOOD NAME.csv: line 6: a field opened by a quote is not closed"},
        {"NUTRIENT AMOUNT.csv", "2,203,9.5", "2,203,9.5g",
         "NUTRIENT AMOUNT.csv: line 3: NutrientValue is '9.5g', not a number"},
        {"NUTRIENT AMOUNT.csv", "5,208,97", "5,999,97",
         "NUTRIENT AMOUNT.csv: line 9: nutrient ID 999 is not in NUTRIENT NAME.csv"},
        {"CONVERSION FACTOR.csv", "4,1455", "4,1456",
         "CONVERSION FACTOR.csv: line 5: measure 1456 is not in MEASURE NAME.csv"},
        {"NUTRIENT NAME.csv", "NutrientID,NutrientCode", "NutrientID,Code",
         "NUTRIENT NAME.csv: the header row has no column NutrientCode"},
        {"FOOD NAME.csv",
         "4,4,3,20,Babyfood cereal,C\xe9r\xe9"
         "ales,1981-01-01,,,,,,",
         "4,4,3",
         "FOOD NAME.csv: line 5: has 3 fields where the header row names 10 columns: the line is cut "
         "short"},
        // A decimal comma without quotes splits the value: 1 would be stored for 1,5.
        {"NUTRIENT AMOUNT.csv", "2,203,9.5,,,1,1981-01-01", "2,203,1,5,,,1,1981-01-01",
         "NUTRIENT AMOUNT.csv: line 3: has 8 fields where the header row names 7 columns: a comma outside "
         "quotes splits a field (a number is written 1.5, not 1,5)"},
        {"NUTRIENT AMOUNT.csv", "5,208,97,,,1,2015-01-01", "5,208,9",
         "NUTRIENT AMOUNT.csv: line 9: has 3 fields where the header row names 7 columns: the line is cut "
         "short"},
        {"CONVERSION FACTOR.csv", "2,383,0.5019,", "2,383,0,",
         "CONVERSION FACTOR.csv: line 3: ConversionFactorValue is '0', not a factor above 0"},
        {"FOOD GROUP.csv", "1,1,Dairy", "1,1,Da\0iry"s,
         "FOOD GROUP.csv: line 2: holds a NUL byte, which no text "
         "of the food data has"},
    };
    testing_support::ScopedWorkDir dir;
    for (const Case& test : cases) {
        auto files = import_test::cnfFiles();
        const auto at = files[test.file].find(test.from);
        // If the sample files change and the text is no longer there, the test stops here instead
        // of importing a file without the intended fault.
        ASSERT_NE(at, std::string::npos) << test.from;
        files[test.file].replace(at, test.from.size(), test.to);
        // Clears the previous case's folder, so each import sees one fault only.
        std::filesystem::remove_all("bad");
        import_test::writeFolder("bad", files);

        const auto result = runImport({"cnf", "bad"});
        EXPECT_EQ(result.exitCode, 1) << test.message;
        EXPECT_EQ(result.err, "nutridex-import: bad/" + test.message + "\n");
        // All cases share the work folder, so finding only the input there shows that no database
        // or temporary file was left by this import or an earlier one.
        EXPECT_EQ(import_test::folderEntries("."), Rows{"bad"}) << "nothing is built";
    }
}

} // namespace
