// Every food gets the portions "1 g" and "100 g", whatever the source, so that any weight of
// it can be planned; a food whose data has a portion of that name keeps its own.
#include "ImportTestSupport.h"
#include "SourceFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using import_test::queryRows;
using import_test::runImport;
using Rows = std::vector<std::string>;

// Per food, its gram portions as "food|name=factor ...", sorted by name.
Rows gramPortions() {
    return queryRows(
        "nutridex.mde",
        "SELECT Food_nam.FD_C, (SELECT group_concat(MSR_MN_E || '=' || CONV_FAC, ' ') FROM "
        "(SELECT MSR_MN_E, CONV_FAC FROM Conv_fac JOIN Measure USING (MSR_C) "
        "WHERE Conv_fac.FD_C = Food_nam.FD_C AND replace(lower(MSR_MN_E), ' ', '') IN ('1g', '100g') "
        "ORDER BY MSR_MN_E)) FROM Food_nam ORDER BY 1");
}

TEST(GramPortions, EveryFoodOfEverySourceGetsThem) {
    struct Case {
        const char* source;
        Rows foods;
    };
    const Case cases[] = {
        {"jar", {"1001", "3001", "11090", "14001", "23001"}},
        {"sr", {"1001", "1009", "11090", "11999"}},
        {"cnf", {"2", "4", "5"}},
    };
    for (const Case& c : cases) {
        testing_support::ScopedWorkDir dir;
        const std::string source = c.source;
        if (source == "jar")
            import_test::writeJarSource("src");
        else
            import_test::writeFolder("src",
                                     source == "sr" ? import_test::srFiles() : import_test::cnfFiles());
        const auto result = source == "jar" ? runImport({"jar", "src/usda_sr24.jar", "src/FOOD_DES.txt"})
                                            : runImport({source, "src"});
        ASSERT_EQ(result.exitCode, 0) << source << ": " << result.err;
        Rows expected;
        for (const std::string& food : c.foods)
            expected.push_back(food + "|1 g=0.01 100 g=1.0");
        EXPECT_EQ(gramPortions(), expected) << source;
        // One measure of each name serves every food.
        EXPECT_EQ(
            queryRows("nutridex.mde", "SELECT count(*) FROM Measure WHERE MSR_MN_E IN ('1 g', '100 g')"),
            Rows{"2"})
            << source;
    }
}

TEST(GramPortions, AFoodWithAPortionOfThatNameKeepsItsOwn) {
    // SR: butter weighs 1 g in a measure of its own, which becomes the "1 g" of every food.
    {
        testing_support::ScopedWorkDir dir;
        auto files = import_test::srFiles();
        files["WEIGHT.txt"] += "~01001~^3^1^~g~^1^^\r\n";
        import_test::writeFolder("sr", files);
        ASSERT_EQ(runImport({"sr", "sr"}).exitCode, 0);
        EXPECT_EQ(gramPortions(), (Rows{"1001|1 g=0.01 100 g=1.0", "1009|1 g=0.01 100 g=1.0",
                                        "11090|1 g=0.01 100 g=1.0", "11999|1 g=0.01 100 g=1.0"}));
        EXPECT_EQ(queryRows("nutridex.mde", "SELECT count(*) FROM Measure WHERE MSR_MN_E = '1 g'"),
                  Rows{"1"});
    }
    // CNF writes "100g": the soufflé keeps it (with its factor as given) and gets no second
    // "100 g"; the other foods get "100 g", a measure numbered after the file's highest.
    {
        testing_support::ScopedWorkDir dir;
        auto files = import_test::cnfFiles();
        files["MEASURE NAME.csv"] += "1500,100g,100g\r\n";
        files["CONVERSION FACTOR.csv"] += "2,1500,0.98,2003-08-12\r\n";
        import_test::writeFolder("cnf", files);
        ASSERT_EQ(runImport({"cnf", "cnf"}).exitCode, 0);
        EXPECT_EQ(gramPortions(),
                  (Rows{"2|1 g=0.01 100g=0.98", "4|1 g=0.01 100 g=1.0", "5|1 g=0.01 100 g=1.0"}));
        EXPECT_EQ(queryRows("nutridex.mde", "SELECT * FROM Measure WHERE MSR_C > 1455 ORDER BY 1"),
                  (Rows{"1500|100g", "1501|1 g", "1502|100 g"}));
    }
}

} // namespace
