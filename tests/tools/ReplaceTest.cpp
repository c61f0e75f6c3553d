/*
 * Runs the importer on a small source folder where the target already exists, leftovers of other
 * imports lie beside it, or the source or target cannot be used, and checks what is kept, carried
 * over or refused. A carry-over test builds a database, adds user rows, changes the source,
 * imports again with --force and compares the report and the new tables. The tests share no state:
 * each sets up its own work folder first, and the relative paths after it depend on that. Expected
 * counts and totals follow from the rows of srFiles, so a change there must be followed here.
 */
#include "ImportTestSupport.h"
#include "SourceFixtures.h"
#include "data/Connection.h"
#include "data/OwnFoods.h"
#include "data/Queries.h"
#include "data/Recipes.h"
#include "data/RecordSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using import_test::queryRows;
using import_test::runImport;
using Rows = std::vector<std::string>;

// Edits the text in place and searches again from its start after each erasure, so it ends once no
// line holds the part. The part must not be empty, as find would then match for ever. The callers
// pass it with its '~' marks, so that ~313~ matches a whole field and not digits inside a longer
// number.
void removeLinesWith(std::string& text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) {
        const auto begin = text.rfind('\n', at);
        const auto end = text.find('\n', at);
        // With line breaks at 10 and 20 around the match, this erases 10 characters from 11 on:
        // the line goes with its own line break, and the one before it stays. A last line without
        // a line break is erased up to the end of the text.
        text.erase(begin == std::string::npos ? 0 : begin + 1,
                   end == std::string::npos ? std::string::npos
                                            : end - (begin == std::string::npos ? 0 : begin));
    }
}

// The target holds plain text and no database, which shows that without --force the file's
// existence is enough for a refusal. Of the two arguments, the first names the kind of source and
// the second its folder.
TEST(Replace, AnExistingDatabaseIsKeptWithoutForce) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    import_test::writeFile("nutridex.mde", "the user's database");
    const auto result = runImport({"sr", "sr"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "nutridex-import: nutridex.mde already exists; it is left as it is (--force replaces "
              "it, carrying over its planner and nutrient selection)\n");
    EXPECT_EQ(import_test::readFile("nutridex.mde"), "the user's database");
    // The whole listing is compared, so a temporary file left beside the target would fail the
    // test too.
    EXPECT_EQ(import_test::folderEntries("."), (Rows{"nutridex.mde", "sr"}));
}

TEST(Replace, ForceCarriesThePlannerAndSelectionOverWhereTheirFoodAndNutrientRemain) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    ASSERT_EQ(runImport({"sr", "sr"}).exitCode, 0);
    // The butter row goes in twice: equal rows must come over as separate rows and in their old
    // order, not merged into one.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (2, 0.142, 1001, 1);"
                                                "INSERT INTO Planner VALUES (3, 1.32, 1009, 1);"
                                                "INSERT INTO Planner VALUES (0.5, 0.44, 11090, 11);"
                                                "INSERT INTO Planner VALUES (2, 0.142, 1001, 1);"
                                                "INSERT INTO SelectN VALUES (208);"
                                                "INSERT INTO SelectN VALUES (313);"
                                                "INSERT INTO SelectN VALUES (320);"
                                                "INSERT INTO Setting VALUES ('Daily Intake person', 6);");

    // The new release drops cheddar (1009) and fluoride (313).
    auto files = import_test::srFiles();
    // The food has to leave all three files, since a weight line whose food is not in FOOD_DES.txt
    // stops the import with an error.
    for (const char* file : {"FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"})
        removeLinesWith(files[file], "~01009~");
    removeLinesWith(files["NUTR_DEF.txt"], "~313~");
    // Butter's fluoride value has to go with the definition, because a value of a nutrient that
    // NUTR_DEF.txt lacks is an error as well.
    removeLinesWith(files["NUT_DATA.txt"], "~313~");
    // writeFolder does not clear what is already in the folder, so the old release is removed
    // first.
    std::filesystem::remove_all("sr");
    import_test::writeFolder("sr", files);

    const auto result = runImport({"--force", "sr", "sr"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The 7 values of srFiles lose butter's fluoride and cheddar's protein, which leaves 5;
    // cheddar's energy is blank and was not counted before. The 13 factors were 5 weight lines
    // plus "1 g" and "100 g" for each of 4 foods, and are now 4 + 2 x 3 = 10.
    EXPECT_EQ(result.out,
              "Built nutridex.mde: 3 foods, 2 groups, 3 nutrients, 5 values, 5 measures, 10 factors; "
              "planner rows: 3 carried over, 1 dropped; selected nutrients: 2 carried over, 1 dropped\n");
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT * FROM Planner ORDER BY rowid"),
              (Rows{"2.0|0.142|1001|1", "0.5|0.44|11090|11", "2.0|0.142|1001|1"}));
    // The carried rows count in the planner totals.
    const Rows totals = queryRows("nutridex.mde", "SELECT NT_C || '|' || round(Value, 9) FROM Planner_total");
    // Two empty results would compare equal below, so the totals must hold something first. Both
    // sides are rounded to 9 places because sums of doubles can differ in their last digits with
    // the order of adding. Energy, for example, is 717 x 0.142 x 2 for each of the two butter rows
    // plus 34 x 0.44 x 0.5 for broccoli, 414.736 in all.
    EXPECT_FALSE(totals.empty());
    EXPECT_EQ(totals, queryRows("nutridex.mde", "SELECT a.NT_C || '|' || round(Sum(a.NT_VALUE * (p.CONV_C * "
                                                "p.Amount)), 9) FROM Planner p JOIN Nutr_amt a "
                                                "ON a.FD_C = p.FD_C GROUP BY a.NT_C ORDER BY a.NT_C"));
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT NT_C FROM SelectN ORDER BY rowid"), (Rows{"208", "320"}));
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Name || '|' || Value FROM Setting"),
              Rows{"Daily Intake person|6"});
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT count(*) FROM Food_nam WHERE FD_C = 1009"), Rows{"0"});
    EXPECT_EQ(import_test::folderEntries("."), (Rows{"nutridex.mde", "sr"}));
}

// The diary: the open day's rows keep their meals, the other days their items, the undo
// history its steps, each without the foods the new data no longer has.
TEST(Replace, ForceCarriesTheDiaryOverWithItsMealsDaysAndUndo) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    ASSERT_EQ(runImport({"sr", "sr"}).exitCode, 0);
    // The order of the statements matters. The planner rows name no meal and take the one 'Diary
    // meal' holds when they are inserted: butter gets 1, while cheddar and broccoli, added after
    // the update, get 3. Among the other days, 2026-12-14 mixes cheddar with foods that stay and
    // 2026-12-15 has cheddar alone.
    testing_support::executeSql(
        "nutridex.mde",
        "INSERT INTO Diary_open VALUES (1, '2026-12-16') ON CONFLICT (Id) DO UPDATE SET Day = excluded.Day;"
        "INSERT INTO Setting VALUES ('Diary meal', 1);"
        "INSERT INTO Planner VALUES (2, 0.142, 1001, 1);"
        "UPDATE Setting SET Value = 3 WHERE Name = 'Diary meal';"
        "INSERT INTO Planner VALUES (3, 1.32, 1009, 1);"
        "INSERT INTO Planner VALUES (0.5, 0.44, 11090, 11);"
        "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) VALUES "
        "('2026-12-14', 2, 1, 1, 0.44, 11090, 11), ('2026-12-14', 1, 2, 4, 1.32, 1009, 1),"
        "('2026-12-14', 4, 3, 1, 0.142, 1001, 1), ('2026-12-15', 1, 1, 2, 1.32, 1009, 1);"
        "INSERT INTO Diary_step VALUES (7, '2026-12-15', 'Remove');"
        "INSERT INTO Diary_step_item VALUES (7, 1, 1, 2, 1.32, 1009, 1), (7, 2, 2, 1, 0.44, 11090, 11);");

    auto files = import_test::srFiles();
    for (const char* file : {"FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"})
        removeLinesWith(files[file], "~01009~");
    std::filesystem::remove_all("sr");
    import_test::writeFolder("sr", files);

    const auto result = runImport({"--force", "sr", "sr"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Cheddar takes with it one planner row, one item of 2026-12-14 and the only item of
    // 2026-12-15. A day left without items counts as dropped, hence one day and two items on
    // either side.
    EXPECT_NE(
        result.out.find("planner rows: 2 carried over, 1 dropped; selected nutrients: 0 carried over, 0 "
                        "dropped; other days of the diary: 1 carried over, 1 dropped, with 2 items "
                        "carried over and 2 dropped\n"),
        std::string::npos)
        << result.out;
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Day FROM Diary_open"), Rows{"2026-12-16"});
    // Planner_meal is tied to its planner row by rowid. Cheddar's row stood between these two, so
    // its loss must not shift the meals: broccoli still has to join to 3.
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT p.FD_C || '|' || m.Meal FROM Planner p JOIN Planner_meal m "
                                        "ON m.Id = p.rowid ORDER BY p.rowid"),
              (Rows{"1001|1", "11090|3"}));
    // The items keep their positions 1 and 3; the gap that cheddar leaves is not closed.
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Day, Meal, Position, Amount, FD_C FROM Diary_item "
                                        "ORDER BY Day, Position"),
              (Rows{"2026-12-14|2|1|1.0|11090", "2026-12-14|4|3|1.0|1001"}));
    // The step keeps its number and its day, even though 2026-12-15 itself is no longer in the
    // diary, and loses just its cheddar item.
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT s.Step, s.Day, s.Action, i.FD_C FROM Diary_step s "
                                        "JOIN Diary_step_item i USING (Step)"),
              Rows{"7|2026-12-15|Remove|11090"});
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Value FROM Setting WHERE Name = 'Diary meal'"), Rows{"3"});
}

// Own foods come over with their values and portions, and so do the planner, diary and undo
// rows that plan them. One whose code the new data takes moves to a code past every other,
// and its rows follow it; a value of a nutrient the new data lacks is reported.
TEST(Replace, ForceCarriesOwnFoodsAndTheRowsThatPlanThem) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    ASSERT_EQ(runImport({"sr", "sr"}).exitCode, 0);
    {
        // Codes are given out in sequence from FirstOwnCode, which the SQL further down writes out
        // as 1000000000. The connection ends with this block, before the import works on the same
        // file.
        data::Connection connection("nutridex.mde");
        ASSERT_EQ(data::saveOwnFood(connection,
                                    {"Rye bread", {{208, 250}, {203, 9}, {313, 12}}, {{"1 slice", 35}}}),
                  data::FirstOwnCode);
        ASSERT_EQ(data::saveOwnFood(connection, {"Porridge", {{208, 70}}, {}}), data::FirstOwnCode + 1);
        // Two slices of bread, a pat of butter and a cup of cheddar: 207 g.
        ASSERT_EQ(
            data::saveRecipe(connection, {"Bread and butter",
                                          {{data::FirstOwnCode, 2, 0.35}, {1001, 1, 0.05}, {1009, 1, 1.32}},
                                          0,
                                          1}),
            data::FirstOwnCode + 2);
    }
    // The bread, whose code will change, stands in the planner and the undo step; the porridge,
    // which keeps its code, stands in the planner and the diary. So rows of both kinds are
    // followed through the import.
    testing_support::executeSql(
        "nutridex.mde",
        "INSERT INTO Planner VALUES (2, 0.35, 1000000000, 1000), (1, 1, 1000000001, 1000), (1, 1, 1001, 1);"
        "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) VALUES "
        "('2026-12-14', 1, 1, 3, 1, 1000000001, 1000);"
        "INSERT INTO Diary_step VALUES (7, '2026-12-15', 'Remove');"
        "INSERT INTO Diary_step_item VALUES (7, 1, 1, 2, 0.35, 1000000000, 1000);");

    // The new release drops fluoride and cheddar and has a food of the bread's code.
    auto files = import_test::srFiles();
    for (const char* file : {"FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"})
        removeLinesWith(files[file], "~01009~");
    removeLinesWith(files["NUTR_DEF.txt"], "~313~");
    removeLinesWith(files["NUT_DATA.txt"], "~313~");
    // The line can simply be appended, as FOOD_DES.txt ends with a line break. Kale has no value
    // or weight lines, and the import accepts that.
    files["FOOD_DES.txt"] += "~1000000000~^~1100~^~Kale, raw~^~KALE,RAW~^^^^^0^^^^^\r\n";
    std::filesystem::remove_all("sr");
    import_test::writeFolder("sr", files);

    const auto result = runImport({"--force", "sr", "sr"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("planner rows: 3 carried over, 0 dropped"), std::string::npos) << result.out;
    // The recipe counts among the 3 own foods. Its dropped ingredient is the cheddar, and the
    // value left behind is the bread's 12 of fluoride.
    EXPECT_NE(
        result.out.find("with 1 items carried over and 0 dropped; own foods: 3 carried over, 1 of them "
                        "under a new code, as the new data has a food of their old one; recipes: 1 among "
                        "them, recomputed from the new data, 1 of their ingredients dropped; values of own "
                        "foods not carried over, as the new data lacks their nutrient or holds it in "
                        "another unit: \"Fluoride, F (\u00b5g)\" in 1 food\n"),
        std::string::npos)
        << result.out;

    // The bread moves to 1000000003 because kale, the porridge and the recipe hold the three codes
    // before it.
    EXPECT_EQ(
        queryRows("nutridex.mde", "SELECT FD_C, FD_NM_E, GRP_NM_E FROM Own_food JOIN Food_nam USING (FD_C) "
                                  "JOIN Food_grp USING (FD_GRP_C) ORDER BY FD_C"),
        (Rows{"1000000001|Porridge|My Foods and Recipes", "1000000002|Bread and butter|My Foods and Recipes",
              "1000000003|Rye bread|My Foods and Recipes"}));
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT FD_NM_E, FD_GRP_C FROM Food_nam WHERE FD_C = 1000000000"),
              Rows{"Kale, raw|11"});
    EXPECT_EQ(queryRows("nutridex.mde",
                        "SELECT NT_C, NT_VALUE FROM Nutr_amt WHERE FD_C = 1000000003 ORDER BY NT_C"),
              (Rows{"203|9.0", "208|250.0"}));
    // A portion is stored as a factor of 100 g, so the 35 g slice has 0.35. Own foods have the "1
    // g" and "100 g" measures too.
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT MSR_MN_E, CONV_FAC FROM Conv_fac JOIN Measure USING (MSR_C) "
                                        "WHERE FD_C = 1000000003 ORDER BY CONV_FAC"),
              (Rows{"1 g|0.01", "1 slice|0.35", "100 g|1.0"}));

    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Amount, CONV_C, FD_C, FD_GRP_C FROM Planner ORDER BY rowid"),
              (Rows{"2.0|0.35|1000000003|1000", "1.0|1.0|1000000001|1000", "1.0|1.0|1001|1"}));
    // 2 x 35 g of bread at 250 kcal, 100 g of porridge at 70 kcal and 100 g of butter at 717 kcal.
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT round(Value, 6) FROM Planner_total WHERE NT_C = 208"),
              Rows{"962.0"});
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Day, FD_C FROM Diary_item"), Rows{"2026-12-14|1000000001"});
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Step, FD_C FROM Diary_step_item"), Rows{"7|1000000003"});
    // The recipe holds the bread under its new code and the butter, and is worth what they are:
    // 175 + 35.85 kcal in the 207 g it weighed.
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT Recipe, Position, FD_C, Amount, CONV_C FROM Recipe_item"),
              (Rows{"1000000002|1|1000000003|2.0|0.35", "1000000002|2|1001|1.0|0.05"}));
    // The weight stays at 207 g although the ingredients left weigh only 70 + 5 = 75 g. The energy
    // per 100 g is therefore 210.85 / 2.07 = 101.859903; taking the 75 g instead would give about
    // 281.
    EXPECT_EQ(queryRows("nutridex.mde",
                        "SELECT Weight, round(NT_VALUE, 6) FROM Recipe JOIN Nutr_amt USING (FD_C) "
                        "WHERE NT_C = 208"),
              Rows{"207.0|101.859903"});

    // The name search finds them as before.
    data::Connection connection("nutridex.mde");
    // No other food name here contains "rye", so a single record shows that the moved food is
    // found.
    const data::Query search = data::queries::foodSearch("rye");
    data::RecordSet found(connection, search.sql, search.parameters);
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.field("FD_NM_E").toText(), "Rye bread");
}

// SQLite reads 1e999 as infinity. In the third row both numbers are finite, but 1e300 x 1e10 =
// 1e310 lies past the largest double, about 1.8e308. The product must therefore be judged as well
// as the amount, since the totals multiply the two.
TEST(Replace, ForceDropsPlannerRowsWhoseAmountIsNotAFiniteNumber) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    // Rows an earlier version let in: an amount typed as 1e999, a product that overflows.
    testing_support::createFirstVersionDatabase("nutridex.mde",
                                                "INSERT INTO Planner VALUES (1e999, 0.142, 1001, 1), "
                                                "(2, 0.142, 1001, 1), (1e300, 1e10, 1001, 1);");
    const auto result = runImport({"--force", "sr", "sr"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("planner rows: 1 carried over, 2 dropped"), std::string::npos) << result.out;
    EXPECT_EQ(queryRows("nutridex.mde", "SELECT * FROM Planner"), Rows{"2.0|0.142|1001|1"});
    // Only the row of 2 x 0.142 = 0.284 counts, so energy is 717 x 0.284 = 203.628. A single
    // infinite row would have made these sums infinite.
    EXPECT_EQ(
        queryRows("nutridex.mde", "SELECT NT_C || '=' || round(Value, 6) FROM Planner_total ORDER BY NT_C"),
        (Rows{"203=0.2414", "208=203.628", "313=0.7952", "320=194.256"}));
}

// A killed import leaves its temporary file behind; the next import removes it, but not
// the file of an import that is still running, which holds a lock on it.
TEST(Replace, TheTemporaryFilesOfKilledImportsAreRemoved) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    // The names that get removed have six letters or digits after ".tmp-", with or without
    // "-journal"; the Zz9Zz9 journal goes although its main file is not there. Three stay:
    // "running" has seven characters, other.mde is a different target, and x1y2z3 is locked below.
    for (const char* name :
         {"nutridex.mde.tmp-a1B2c3", "nutridex.mde.tmp-a1B2c3-journal", "nutridex.mde.tmp-Zz9Zz9-journal",
          "nutridex.mde.tmp-running", "other.mde.tmp-a1B2c3", "nutridex.mde.tmp-x1y2z3"})
        import_test::writeFile(name, "");
    // A flock belongs to the open file, not to the process, so the importer meets the lock through
    // its own opening of the file wherever it runs. Should open fail and return -1, flock fails as
    // well and the check below ends the test.
    const int running = open("nutridex.mde.tmp-x1y2z3", O_RDONLY);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    const auto result = runImport({"sr", "sr"});
    // Closing the descriptor releases the lock, so this must wait until the import has ended. It
    // comes before the ASSERT, which would leave the test at once on a failed import.
    close(running);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(import_test::folderEntries("."),
              (Rows{"nutridex.mde", "nutridex.mde.tmp-running", "nutridex.mde.tmp-x1y2z3",
                    "other.mde.tmp-a1B2c3", "sr"}));
}

// Even with --force the user's rows have to be read before the file may be replaced. When that
// reading fails, the import stops instead of losing them.
TEST(Replace, ForceOnAFileThatIsNoDatabaseKeepsIt) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    import_test::writeFile("nutridex.mde", std::string(2048, 'x'));
    const auto result = runImport({"--force", "sr", "sr"});
    EXPECT_EQ(result.exitCode, 1);
    // With 0 as its position rfind can match only at the start, so this checks how the message
    // begins and leaves the rest of it open.
    EXPECT_EQ(result.err.rfind(
                  "nutridex-import: cannot read the planner and nutrient selection of nutridex.mde", 0),
              0u)
        << result.err;
    EXPECT_EQ(import_test::readFile("nutridex.mde"), std::string(2048, 'x'));
    EXPECT_EQ(import_test::folderEntries("."), (Rows{"nutridex.mde", "sr"}));
}

TEST(Replace, ASourceWithoutFoodsIsRefused) {
    testing_support::ScopedWorkDir dir;
    auto files = import_test::srFiles();
    // The files stay in place with a bare line break, because an absent file is refused with a
    // different message. Weights are emptied along with the foods, as a weight line of an unknown
    // food would stop the import by itself.
    for (const char* file : {"FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"})
        files[file] = "\r\n";
    import_test::writeFolder("sr", files);
    const auto result = runImport({"sr", "sr"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nutridex-import: the source holds no foods: sr\n");
    EXPECT_EQ(import_test::folderEntries("."), Rows{"sr"});
}

// The first message names only the folder part of the path, "missing". In the second case the
// target exists but is a folder, which is refused even with -f.
TEST(Replace, TheTargetFolderMustExist) {
    testing_support::ScopedWorkDir dir;
    import_test::writeFolder("sr", import_test::srFiles());
    auto result = runImport({"-o", "missing/nutridex.mde", "sr", "sr"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nutridex-import: the folder missing does not exist\n");
    std::filesystem::create_directory("folder.mde");
    result = runImport({"-f", "-o", "folder.mde", "sr", "sr"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nutridex-import: folder.mde is a folder\n");
}

} // namespace
