/*
 * Runs the importer program on a small jar of foods and checks its exit code, its messages and the
 * database it builds. Each test works in a scratch directory, takes the fixture's entries (a map
 * from name to bytes), changes what it needs, packs them under "src" and starts the import with
 * the same arguments. The failing imports must exit with 1 and name the file or entry at fault.
 * Their messages are mostly compared from the start only, and no database may be left behind.
 */
#include "ImportTestSupport.h"
#include "SourceFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

using import_test::queryRows;
using import_test::runImport;
using Rows = std::vector<std::string>;

// The paths are relative, so a test must have its scratch directory and its "src" folder in place
// before it runs the import.
const std::vector<std::string> JarArguments{"jar", "src/usda_sr24.jar", "src/FOOD_DES.txt"};

TEST(JarImport, ReadsTheCurrentFoodsOfTheJarWithTheirGroups) {
    testing_support::ScopedWorkDir dir;
    import_test::writeJarSource("src");
    const auto result = runImport(JarArguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The totals can be checked against the queries below. Of the seven measures listed there "1
    // tbsp" occurs twice, which leaves six names; "1 g" and "100 g" make 8. The seven factors plus
    // two for each of the five foods make 17.
    EXPECT_EQ(result.out,
              "Built nutridex.mde: 5 foods, 5 groups, 71 nutrients, 9 values, 8 measures, 17 factors\n");
    EXPECT_EQ(result.err, "");

    const char* db = "nutridex.mde";
    // The deprecated baby food 03266 is left out although its file is in the jar.
    // Acerola's group comes from FOOD_DES.txt; beef (prefix 23) and the drink (14) are not
    // listed there and fall back on their prefix, 23 meaning beef products.
    EXPECT_EQ(
        queryRows(db,
                  "SELECT FD_C, FD_NM_E, GRP_NM_E FROM Food_nam JOIN Food_grp USING (FD_GRP_C) ORDER BY 1"),
        (Rows{"1001|Butter, salted|Dairy and Egg Products",
              "3001|Acerola, (west indian cherry), raw|Fruits and Fruit Juices",
              "11090|Broccoli, raw|Vegetables and Vegetable Products", "14001|Drink, M&M shake|Beverages",
              "23001|Beef, brisket, lean, cooked|Beef Products"}));
    // The codes sort as numbers, 9 before 11. Group 13 is there only through the beef, whose food
    // code starts with 23.
    EXPECT_EQ(queryRows(db, "SELECT FD_GRP_C FROM Food_grp ORDER BY 1"), (Rows{"1", "9", "11", "13", "14"}));
    EXPECT_EQ(queryRows(db, "SELECT count(*) FROM NUTR_NAM"), Rows{"71"});
    EXPECT_EQ(queryRows(db, "SELECT * FROM NUTR_NAM WHERE NT_C IN (208, 318, 417, 902) ORDER BY 1"),
              (Rows{"208|Energy|kcal", "318|Vitamin A, IU|IU", "417|Folate, total|µg",
                    "902|Fatty acids, total omega-3|g"}));
    EXPECT_EQ(queryRows(db, "SELECT NT_C, NT_VALUE FROM Nutr_amt WHERE FD_C = 1001 ORDER BY 1"),
              (Rows{"203|0.85", "208|717.0", "318|2499.0", "415|0.003", "417|3.0"}));
    // The measures of the jar (the drink has none); every food's "1 g" and "100 g" come on top.
    EXPECT_EQ(queryRows(db, "SELECT FD_C, MSR_MN_E, CONV_FAC FROM Conv_fac JOIN Measure USING (MSR_C) "
                            "WHERE MSR_MN_E NOT IN ('1 g', '100 g') ORDER BY FD_C, MSR_MN_E"),
              (Rows{"1001|1 cup|2.27", "1001|1 pat (1\" sq, 1/3\" high)|0.05", "1001|1 tbsp|0.142",
                    "3001|1 fruit without refuse|0.048", "11090|0.5 cup, chopped|0.44", "11090|1 tbsp|0.044",
                    "23001|3 oz|0.85"}));
    // SQL compares the stored doubles exactly, so a factor that is off in its last bit would not
    // be counted. The two hits are the tablespoons of butter and of broccoli.
    EXPECT_EQ(queryRows(db, "SELECT count(*) FROM Conv_fac WHERE CONV_FAC = 0.142 OR CONV_FAC = 0.044"),
              Rows{"2"});
    EXPECT_EQ(queryRows(db, "SELECT Name, Release FROM Data_source"),
              Rows{"USDA National Nutrient Database for Standard Reference|SR24"});
}

// Two measures with the same amount and name would both become "1 bar". The 21 g one comes first
// and gives 0.21; the 25 g one would give 0.25. The repetition does not stop the import.
TEST(JarImport, AFoodListingAMeasureTwiceKeepsTheFirst) {
    testing_support::ScopedWorkDir dir;
    auto entries = import_test::jarEntries();
    entries["usda_sr24/23001.xml"] =
        import_test::jarFoodXml("23001", "Beef bar",
                                "<measure amount=\"1.0\" name=\"bar\" grams=\"21.0\"/>"
                                "<measure amount=\"1.0\" name=\"bar\" grams=\"25.0\"/>");
    import_test::writeJarSource("src", entries);
    ASSERT_EQ(runImport(JarArguments).exitCode, 0);
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT MSR_MN_E, CONV_FAC FROM Conv_fac JOIN Measure USING (MSR_C) "
                                        "WHERE FD_C = 23001 AND MSR_MN_E = '1 bar'"),
              Rows{"1 bar|0.21"});
}

// Each case spoils one spot in a fresh copy of the fixture, so the expected message can have only
// that cause.
TEST(JarImport, MalformedInputStopsNamingTheEntry) {
    // The first occurrence of "from" in the entry is replaced by "to"; "message" is how the error
    // goes on after the program's name and the jar's path.
    struct Case {
        std::string entry;
        std::string from;
        std::string to;
        std::string message;
    };
    // The last three cases edit the index rather than a food: a code without an XML entry, a line
    // that lost its separator, and a code already used by an earlier line.
    const Case cases[] = {
        {"usda_sr24/11090.xml", "grams=\"44.0\"", "grams=\"4 4\"",
         "usda_sr24/11090.xml: line 1: <measure> has grams=\"4 4\", not a number"},
        {"usda_sr24/11090.xml", "name=\"Energy\"", "name=\"Energie\"",
         "usda_sr24/11090.xml: line 1: unknown nutrient \"Energie\""},
        {"usda_sr24/11090.xml", "</food>", "", "usda_sr24/11090.xml: line 1: malformed XML: "},
        {"usda_sr24/11090.xml", "uid=\"11090\"", "uid=\"11091\"",
         "usda_sr24/11090.xml: the food's uid differs from its code 11090 in usda_sr24/foods.index"},
        {"usda_sr24/foods.index", "11090|", "11091|", "usda_sr24/11091.xml: no such entry in the archive"},
        {"usda_sr24/foods.index", "14001|", "14001 ",
         "usda_sr24/foods.index: line 5: expected a food code, '|' and a name"},
        {"usda_sr24/foods.index", "14001|", "01001|",
         "usda_sr24/foods.index: line 5: food 01001 is listed twice"},
    };
    testing_support::ScopedWorkDir dir;
    for (const Case& test : cases) {
        auto entries = import_test::jarEntries();
        const auto at = entries[test.entry].find(test.from);
        // Catches a fixture that no longer holds the text to replace. A mistyped entry name ends
        // here too, since the lookup then creates an empty entry.
        ASSERT_NE(at, std::string::npos) << test.from;
        entries[test.entry].replace(at, test.from.size(), test.to);
        // Nothing of the previous case's source may remain for the next one.
        std::filesystem::remove_all("src");
        import_test::writeJarSource("src", entries);

        const auto result = runImport(JarArguments);
        EXPECT_EQ(result.exitCode, 1) << test.message;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It leaves open what follows, such as the details after "malformed XML: ".
        EXPECT_EQ(result.err.rfind("nutridex-import: src/usda_sr24.jar: " + test.message, 0), 0u)
            << result.err;
        // The cases share one directory, so a database left by any of them would show up here.
        EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
    }
}

TEST(JarImport, AFoodOutsideTheKnownGroupsOrABadArchiveStops) {
    testing_support::ScopedWorkDir dir;
    auto entries = import_test::jarEntries();
    // The new food needs both its line in the index and its own entry; otherwise the import would
    // stop at the missing entry and not at the group.
    entries["usda_sr24/foods.index"] += "40001|Unknown\r\n";
    entries["usda_sr24/40001.xml"] = import_test::jarFoodXml("40001", "Unknown", "");
    import_test::writeJarSource("src", entries);
    auto result = runImport(JarArguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "nutridex-import: src/usda_sr24.jar: usda_sr24/40001.xml: the food falls in group 40, "
              "which USDA SR24 does not have\n");

    // Only the jar is replaced, by plain text, and the message is compared up to the point where
    // the reason begins.
    import_test::writeFile("src/usda_sr24.jar", "not a zip archive");
    result = runImport(JarArguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("nutridex-import: cannot open src/usda_sr24.jar as a zip archive: ", 0), 0u)
        << result.err;

    // Puts a good jar back, so that the import gets past the archive and the group code "01x0" is
    // what stops it.
    import_test::writeJarSource("src");
    import_test::writeFile("src/FOOD_DES.txt", "~01001~^~01x0~^~Butter~^^^^^^^^^^^\r\n");
    result = runImport(JarArguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nutridex-import: src/FOOD_DES.txt: line 1: FdGrp_Cd is '01x0', not a code\n");
    EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
}

// Sets the size an archive's headers state for an entry, leaving its data as it is.
void claimSize(const std::filesystem::path& jar, const std::string& entry, std::uint32_t size) {
    std::string bytes = import_test::readFile(jar);
    // Finds the header of the given kind that belongs to the entry and overwrites its size field.
    // Both offsets count from the first byte of the signature.
    const auto patch = [&](const std::string& signature, std::size_t sizeAt, std::size_t nameAt) {
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
            // Every entry has a header with this signature, so the name decides which one is
            // meant.
            if (bytes.compare(at + nameAt, entry.size(), entry) != 0)
                continue;
            // Zip stores numbers with the lowest byte first: 100 becomes 64 00 00 00 in hex, and
            // 0xF0000000 becomes 00 00 00 F0.
            for (std::size_t i = 0; i < 4; ++i)
                bytes[at + sizeAt + i] = static_cast<char>(size >> (8 * i));
            return;
        }
        // FAIL returns from the lambda only; the test is marked as failed, but claimSize goes on.
        FAIL() << "no header of " << entry;
    };
    // The format states the uncompressed size in both places, so both are changed and the headers
    // still agree with each other.
    patch("PK\x03\x04", 22, 30); // the entry's own header
    patch("PK\x01\x02", 24, 46); // its record in the central directory
    import_test::writeFile(jar, bytes);
}

// What one entry may take is limited by the bytes it really holds, not by the size it
// states: a false size or a bomb stops the import before it takes the memory.
TEST(JarImport, AnEntryTakesNoMoreThanItsRealSizeUpToALimit) {
    testing_support::ScopedWorkDir dir;
    const std::string butter = "usda_sr24/01001.xml";
    struct Case {
        std::string name;
        std::string bytes;         // of the butter's entry
        std::uint32_t claimedSize; // 0: as written
        std::string message;
    };
    const std::string xml = import_test::jarEntries().at(butter);
    // The limit is 16 MiB, 16777216 bytes. The 17 MiB of spaces pack into a small jar but state
    // their true size, 17825792, and are refused for it. 0xF0000000 is 4026531840 and is refused
    // the same way, though the data is short. A claim of 100 is within the limit, so there it is
    // the data running past the claim that must stop the import.
    const Case cases[] = {
        {"a bomb", std::string(17 * 1024 * 1024, ' '), 0,
         "the entry says it holds 17825792 bytes, more than the 16777216 any entry of the food data may "
         "take"},
        {"a claim of 4 GB", xml, 0xF0000000u,
         "the entry says it holds 4026531840 bytes, more than the 16777216 any entry of the food data may "
         "take"},
        {"a bomb that states a small size", xml, 100, "the entry holds more than the 100 bytes it states"},
    };
    for (const Case& c : cases) {
        auto entries = import_test::jarEntries();
        entries[butter] = c.bytes;
        import_test::writeJarSource("src", entries);
        // The size is patched after the jar is written, because packing states the true one.
        if (c.claimedSize)
            claimSize("src/usda_sr24.jar", butter, c.claimedSize);
        const auto result = runImport(JarArguments);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        const std::string prefix = "nutridex-import: src/usda_sr24.jar: " + butter + ": ";
        EXPECT_EQ(result.err.rfind(prefix + c.message, 0), 0u) << c.name << ": " << result.err;
        EXPECT_FALSE(std::filesystem::exists("nutridex.mde"));
    }
}

} // namespace
