// The diary: days of their own, meals, and the planner list as the open day's list.
#include "data/Diary.h"
#include "data/Compaction.h"
#include "data/Connection.h"
#include "data/PlannerTotals.h"
#include "data/Schema.h"
#include "data/SchemaText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using data::diary::Meal;
using data::diary::Outcome;
using testing_support::executeSql;
using testing_support::queryText;

// The items of a day as "meal food portion amount grams energy", joined by "; ".
std::string itemsText(const std::vector<data::diary::Item>& items) {
    std::string out;
    for (const auto& item : items) {
        out += out.empty() ? "" : "; ";
        // Grams are amount times conversion times 100, and energy is given per 100 g. Two portions
        // of food 1003 at 0.5 make 100 g and 112, written "1003 1 cup 2 100 112" after the meal. A
        // missing portion name or energy shows as "-", which keeps it apart from a zero.
        out += std::string(data::diary::mealName(item.meal)) + " " + std::to_string(item.food) + " " +
               (item.portion.empty() ? "-" : item.portion) + " " + data::generalNumberText(item.amount) +
               " " + data::generalNumberText(item.grams()) + " " +
               (item.energy ? data::generalNumberText(*item.energy) : "-");
    }
    return out;
}

// The totals the triggers keep, and those of the plain join of the planner with the amounts:
// they must be the same at every step.
std::string keptTotals() {
    // The inner ORDER BY fixes the order in which group_concat meets the rows. Rounding to six
    // places hides the last-digit differences between sums built up in different orders. With no
    // totals the result is an empty string.
    return queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || round(Value, 6), ' ') "
                                     "FROM (SELECT * FROM Planner_total ORDER BY NT_C)");
}
std::string joinedTotals() {
    // Works the sums out afresh from the rows now in Planner, without reading Planner_total, so it
    // can serve as the yardstick for the kept totals.
    return queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || round(Value, 6), ' ') FROM "
                                     "(SELECT Nutr_amt.NT_C, sum(NT_VALUE * (CONV_C * Amount)) AS Value "
                                     "FROM Planner INNER JOIN Nutr_amt ON Planner.FD_C = Nutr_amt.FD_C "
                                     "GROUP BY Nutr_amt.NT_C ORDER BY Nutr_amt.NT_C)");
}

// Gives each test a small database whose open day is fixed, together with a connection to it.
// Tests mix calls through that connection with SQL run by file name, to show that meals and totals
// follow the data whichever way it is written.
class DiaryTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    // Declared after dir, so it is destroyed first and the file is closed before the scratch
    // folder goes. Being optional, it can also be closed and opened again within a test.
    std::optional<data::Connection> connection;
    void SetUp() override {
        testing_support::createSmallDatabase();
        // A new database opens on the current date. Fixing the day lets the tests name their dates
        // outright.
        executeSql("nutridex.mde", "UPDATE Diary_open SET Day = '2026-12-14'");
        connection.emplace("nutridex.mde");
    }
    // Works for the open day, whose items are in Planner, and for other days, whose items are in
    // Diary_item. The same text before and after a move therefore means nothing was lost on the
    // way.
    std::string day(const std::string& date) { return itemsText(data::diary::dayItems(*connection, date)); }
};

TEST_F(DiaryTest, ANewDatabaseOpensOnTheDayItWasMadeWithSnacksAsTheMeal) {
    testing_support::createDatabase("new.mde");
    // SQLite makes the comparison itself, in local time, and answers 1 for true.
    EXPECT_EQ(queryText("new.mde", "SELECT Day = date('now', 'localtime') FROM Diary_open"), "1");
    data::Connection fresh("new.mde");
    EXPECT_EQ(data::diary::currentMeal(fresh), Meal::Snacks);
}

TEST_F(DiaryTest, UpgradedRowsBecomeTheListOfTheDayOfTheUpgradeAsSnacks) {
    connection.reset();
    // Builds the layout one version back, so the two planner rows exist before the upgrade and
    // have no meal of their own yet.
    testing_support::createDatabaseOfVersion(
        "old.mde", data::SchemaVersion - 1,
        testing_support::fixtureSql("small.sql") +
            "INSERT INTO Planner VALUES (2, 0.5, 1003, 11), (1, 0.142, 1001, 1);");
    data::Connection old("old.mde");
    data::upgradeDatabase(old);
    const std::string today = data::diary::openDay(old);
    EXPECT_EQ(queryText("old.mde", "SELECT date('now', 'localtime')"), today);
    // The rows were written with 1003 before 1001, so this also checks that the upgrade keeps
    // their order rather than sorting by food.
    EXPECT_EQ(itemsText(data::diary::dayItems(old, today)),
              "Snacks 1003 1 cup 2 100 112; Snacks 1001 1 tbsp 1 14.2 101.814");
}

TEST_F(DiaryTest, RowsWrittenToThePlannerFromAnywhereTakeTheCurrentMeal) {
    data::diary::setCurrentMeal(*connection, Meal::Lunch);
    // Written by file name and not through the connection that set the meal, so the current meal
    // has to come from the database itself.
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 0.5, 1003, 11);");
    data::diary::setCurrentMeal(*connection, Meal::Breakfast);
    executeSql("nutridex.mde",
               "INSERT INTO Planner (FD_GRP_C, FD_C, CONV_C, Amount) VALUES (9, 9003, 1, 1.5);");
    // The current meal is Breakfast by now; the meal passed to addItem wins over it.
    data::diary::addItem(*connection, Meal::Dinner, 2, 0.142, 1001, 1);

    // By meal, then in the order written; bananas have no measure of their own.
    EXPECT_EQ(day("2026-12-14"), "Breakfast 9003 - 1.5 150 133.5; Lunch 1003 1 cup 1 50 56; "
                                 "Dinner 1001 1 tbsp 2 28.4 203.628");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "3");
    EXPECT_EQ(keptTotals(), joinedTotals());
}

TEST_F(DiaryTest, MovingToAnotherDayKeepsEachDaysItemsMealsOrderAndTotals) {
    // The meals are added out of their order in the day, so the order of writing (1003, 1001,
    // 9003) differs from the order by meal (1001, 1003, 9003). Both have to survive the moves.
    data::diary::addItem(*connection, Meal::Lunch, 1, 0.5, 1003, 11);
    data::diary::addItem(*connection, Meal::Breakfast, 2, 0.142, 1001, 1);
    data::diary::addItem(*connection, Meal::Lunch, 3, 1, 9003, 9);
    const std::string monday = day("2026-12-14");
    const std::string mondayTotals = keptTotals();

    data::diary::moveToDay(*connection, "2026-12-15");
    EXPECT_EQ(data::diary::openDay(*connection), "2026-12-15");
    // Moving away takes the open day's rows out of Planner, and the kept totals have to go with
    // them, since they belong to whichever day is open.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "0");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_total"), "0");
    EXPECT_EQ(day("2026-12-14"), monday); // read from the diary now
    data::diary::addItem(*connection, Meal::Dinner, 1, 1.3, 9002, 9);
    const std::string tuesday = day("2026-12-15");

    // Going back swaps the two days: Tuesday's item is put away in Diary_item and Monday's three
    // return to Planner.
    data::diary::moveToDay(*connection, "2026-12-14");
    EXPECT_EQ(day("2026-12-14"), monday);
    EXPECT_EQ(day("2026-12-15"), tuesday);
    EXPECT_EQ(keptTotals(), mondayTotals);
    EXPECT_EQ(keptTotals(), joinedTotals());
    // The planner list, and so the item editor, has the rows in the order they were written.
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(FD_C, ' ') FROM (SELECT FD_C FROM Planner ORDER BY rowid)"),
              "1003 1001 9003");
    // Only Tuesday's item is left here. Had Monday's rows stayed behind as well, that day would be
    // held twice.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Diary_item"), "1");
    // One of these days is open and the other stored, so both places have to be searched. The
    // second call starts on a day with items and still returns it: the first date of the range is
    // included.
    EXPECT_EQ(data::diary::daysWithItems(*connection, "2026-12-01", "2026-12-31"),
              (std::vector<std::string>{"2026-12-14", "2026-12-15"}));
    EXPECT_EQ(data::diary::daysWithItems(*connection, "2026-12-15", "2026-12-20"),
              (std::vector<std::string>{"2026-12-15"}));
}

TEST_F(DiaryTest, DayTotalsAreThoseOfTheJoinWhetherTheDayIsOpenOrNot) {
    data::diary::addItem(*connection, Meal::Lunch, 2, 0.5, 1003, 11);
    data::diary::addItem(*connection, Meal::Lunch, 1, 0.142, 1001, 1);
    const auto open = data::diary::dayTotals(*connection, "2026-12-14");
    ASSERT_TRUE(open.energy && open.protein);
    // Food 1003 gives 112 per 100 g times 2 × 0.5, food 1001 gives 717 times 0.142: 112 + 101.814
    // = 213.814.
    EXPECT_DOUBLE_EQ(*open.energy, 112 * 2 * 0.5 + 717 * 0.142);
    EXPECT_DOUBLE_EQ(*open.protein, 9.8 + 0.85 * 0.142);
    EXPECT_FALSE(open.fat); // the small data has no fat or carbohydrate
    data::diary::moveToDay(*connection, "2026-12-20");
    // The same day is now read from Diary_item instead of Planner and must give the same sums.
    const auto stored = data::diary::dayTotals(*connection, "2026-12-14");
    EXPECT_DOUBLE_EQ(*stored.energy, *open.energy);
    EXPECT_DOUBLE_EQ(*stored.protein, *open.protein);
    // A day without items has no energy value at all, rather than a total of zero.
    EXPECT_FALSE(data::diary::dayTotals(*connection, "2026-12-20").energy);
}

TEST_F(DiaryTest, ChangesAndRemovalsApplyOnlyToTheItemAsItWasShown) {
    data::diary::addItem(*connection, Meal::Lunch, 1, 0.5, 1003, 11);
    data::diary::addItem(*connection, Meal::Lunch, 1, 0.142, 1001, 1);
    auto items = data::diary::dayItems(*connection, "2026-12-14");
    ASSERT_EQ(items.size(), 2u);

    // items[0] keeps the values as they were read, and this call makes them out of date. The calls
    // further down reuse it on purpose, as a window would that has not refreshed.
    EXPECT_EQ(data::diary::changeItem(*connection, items[0], Meal::Dinner, 3, 0.5), Outcome::Done);
    // The changed item was first and now comes last, because items are listed by meal before the
    // order of writing.
    EXPECT_EQ(day("2026-12-14"), "Lunch 1001 1 tbsp 1 14.2 101.814; Dinner 1003 1 cup 3 150 168");
    EXPECT_EQ(keptTotals(), joinedTotals());
    // Shown before that change: refused, nothing changes.
    EXPECT_EQ(data::diary::changeItem(*connection, items[0], Meal::Breakfast, 9, 0.5), Outcome::Changed);
    EXPECT_EQ(data::diary::removeItem(*connection, items[0]), Outcome::Changed);

    // Removed by another hand meanwhile.
    executeSql("nutridex.mde", "DELETE FROM Planner WHERE FD_C = 1001");
    // Removed means the row is gone; Changed, above, means it is there but no longer matches what
    // was shown.
    EXPECT_EQ(data::diary::removeItem(*connection, items[1]), Outcome::Removed);
    EXPECT_EQ(data::diary::changeItem(*connection, items[1], Meal::Lunch, 2, 0.142), Outcome::Removed);
    // The meal of the row deleted by plain SQL went with it, leaving the one of the remaining
    // item.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_meal"), "1");

    // Read again, since a removal is accepted only for an item that matches its current row.
    items = data::diary::dayItems(*connection, "2026-12-14");
    EXPECT_EQ(data::diary::removeItem(*connection, items[0]), Outcome::Done);
    EXPECT_EQ(day("2026-12-14"), "");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_meal"), "0");
    // Totals of an emptied list disappear instead of staying as rows of zero.
    EXPECT_EQ(keptTotals(), "");
}

TEST_F(DiaryTest, ClearingAndCompactingKeepMealsWithTheirRows) {
    // Planner_meal.Id is the rowid of the planner row. Setting Meal to Id gives the four rows
    // Breakfast, Lunch, Dinner and Snacks in turn, and deleting Amounts 1 and 3 leaves rowids 2
    // and 4, a gap for compaction to close.
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 0.5, 1003, 11), (2, 0.5, 1003, 11), "
                               "(3, 0.5, 1003, 11), (4, 0.5, 1003, 11);"
                               "UPDATE Planner_meal SET Meal = Id;"
                               "DELETE FROM Planner WHERE Amount IN (1, 3);");
    const std::string before = day("2026-12-14");
    ASSERT_EQ(before, "Lunch 1003 1 cup 2 100 112; Snacks 1003 1 cup 4 200 224");
    connection.reset();
    data::compactDatabase("nutridex.mde", "nutridex.mdb");
    connection.emplace("nutridex.mde");
    // Compaction renumbers rowids 2 and 4 to 1 and 2, so the meals have to be renumbered too. With
    // its old Id, the Lunch entry would now belong to the row of Amount 4.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(rowid, ' ') FROM Planner"), "1 2");
    EXPECT_EQ(day("2026-12-14"), before);

    data::clearPlanner(*connection);
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_meal"), "0");
    // An emptied table starts again at rowid 1, so a meal left over from before the clearing would
    // attach itself to this new row. It takes the current meal instead.
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 0.5, 1003, 11)");
    EXPECT_EQ(day("2026-12-14"), "Snacks 1003 1 cup 1 50 56");
}

TEST_F(DiaryTest, AnItemOfADayNotOpenMustHaveADateAndFiniteNumbers) {
    // Each row breaks one rule: a date in another format, a date that does not exist, a meal
    // outside 1 to 4, and an amount too large for a double, which SQLite reads as infinity.
    for (const char* row :
         {"('14.12.2026', 1, 1, 1, 0.5, 1003, 11)", "('2026-02-30', 1, 1, 1, 0.5, 1003, 11)",
          "('2026-12-14', 5, 1, 1, 0.5, 1003, 11)", "('2026-12-14', 1, 1, 9e999, 0.5, 1003, 11)"}) {
        EXPECT_THROW(
            connection->execute(std::string("INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, "
                                            "FD_C, FD_GRP_C) VALUES ") +
                                row),
            data::Error)
            << row;
    }
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Diary_item"), "0");
}

TEST_F(DiaryTest, UndoTakesBackEachChangeInTurnTheClearDeleteOfTheOverviewIncluded) {
    data::diary::addItem(*connection, Meal::Breakfast, 1, 0.142, 1001, 1);
    data::diary::addItem(*connection, Meal::Lunch, 2, 0.5, 1003, 11);
    data::diary::addItem(*connection, Meal::Lunch, 1, 1, 9003, 9);
    const std::string three = day("2026-12-14");
    const std::string threeTotals = keptTotals();
    auto items = data::diary::dayItems(*connection, "2026-12-14");
    // items[1] is the first Lunch item, food 1003, because the Breakfast item is listed ahead of
    // it.
    ASSERT_EQ(data::diary::changeItem(*connection, items[1], Meal::Dinner, 3, 0.5), Outcome::Done);
    data::clearPlanner(*connection);
    data::diary::moveToDay(*connection, "2026-12-19"); // moving is no change to undo

    // Each undo opens the day of its change, as it was before the change.
    struct Expected {
        const char* action;
        long long before, after;
    };
    // Newest change first. The counts are the day's items before and after the undo itself: taking
    // back the clearing goes from 0 to 3, the edit leaves 3, and each addition takes one away.
    const Expected steps[] = {
        {"Clear/Delete", 0, 3}, {"Edit", 3, 3}, {"Add", 3, 2}, {"Add", 2, 1}, {"Add", 1, 0}};
    for (const Expected& step : steps) {
        const auto undone = data::diary::undo(*connection);
        ASSERT_TRUE(undone) << step.action;
        EXPECT_EQ(undone->action, step.action);
        EXPECT_EQ(undone->day, "2026-12-14");
        EXPECT_EQ(undone->itemsBefore, step.before) << step.action;
        EXPECT_EQ(undone->itemsAfter, step.after) << step.action;
        // The first undo has to come back from 2026-12-19, the day that was open when it was
        // called.
        EXPECT_EQ(data::diary::openDay(*connection), "2026-12-14");
        EXPECT_EQ(keptTotals(), joinedTotals()) << step.action;
        // Made a std::string because comparing two char pointers would compare addresses. Once the
        // edit is undone, the day must equal the state noted after the three additions.
        if (std::string(step.action) == "Edit") {
            EXPECT_EQ(day("2026-12-14"), three);
            EXPECT_EQ(keptTotals(), threeTotals);
        }
    }
    EXPECT_FALSE(data::diary::undo(*connection));
    EXPECT_EQ(day("2026-12-14"), "");
    // The items saved for a step are deleted along with it, so nothing is left once the history is
    // used up.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Diary_step_item"), "0");
}

TEST_F(DiaryTest, TheHistoryKeepsTheLastFiftySteps) {
    for (int i = 0; i < 60; ++i)
        data::diary::addItem(*connection, Meal::Snacks, i + 1, 0.5, 1003, 11);
    // Sixty additions make steps 1 to 60; keeping fifty drops 1 to 10, so the lowest left is 11.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) || ' ' || min(Step) FROM Diary_step"), "50 11");
    int undone = 0;
    // An empty result from undo ends the loop, which is how a caller learns that nothing is left
    // to take back.
    while (data::diary::undo(*connection))
        ++undone;
    EXPECT_EQ(undone, 50);
    // The ten additions whose steps were dropped can no longer be undone, so their items stay.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "10");
}

TEST_F(DiaryTest, CopyAddsADayOrOneMealToAnotherDayOrReplacesItsItemsAndUndoTakesItBack) {
    data::diary::addItem(*connection, Meal::Breakfast, 1, 0.142, 1001, 1);
    data::diary::addItem(*connection, Meal::Breakfast, 2, 1, 9003, 9);
    data::diary::addItem(*connection, Meal::Lunch, 2, 0.5, 1003, 11);
    const std::string monday = day("2026-12-14");

    // Tuesday, not open, has an item of its own.
    connection->execute("INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
                        "VALUES ('2026-12-15', 3, 1, 1, 1.3, 9002, 9)");
    // Copies from the open day to one that is not, and returns how many items were copied. The
    // last argument is false, so Tuesday's own Dinner stays.
    EXPECT_EQ(data::diary::copyItems(*connection, "2026-12-14", Meal::Breakfast, "2026-12-15", false), 2);
    EXPECT_EQ(day("2026-12-15"), "Breakfast 1001 1 tbsp 1 14.2 101.814; Breakfast 9003 - 2 200 178; "
                                 "Dinner 9002 1 cup 1 130 313.3");
    // No meal means the whole day, and true replaces what the target had: Tuesday ends up equal to
    // Monday, without its Dinner.
    EXPECT_EQ(data::diary::copyItems(*connection, "2026-12-14", std::nullopt, "2026-12-15", true), 3);
    EXPECT_EQ(day("2026-12-15"), monday);
    EXPECT_EQ(day("2026-12-14"), monday);

    // Onto the open day itself: its totals follow.
    EXPECT_EQ(data::diary::copyItems(*connection, "2026-12-14", Meal::Lunch, "2026-12-14", false), 1);
    // Copying a meal onto its own day doubles it once; the new item goes behind those already
    // there.
    EXPECT_EQ(day("2026-12-14"), monday + "; Lunch 1003 1 cup 2 100 112");
    EXPECT_EQ(keptTotals(), joinedTotals());

    ASSERT_TRUE(data::diary::undo(*connection));
    EXPECT_EQ(day("2026-12-14"), monday);
    // This undo takes back the replacing copy, so Tuesday returns to its state after the first
    // copy, Dinner included, and becomes the open day.
    const auto replaced = data::diary::undo(*connection);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->action, "Copy");
    EXPECT_EQ(replaced->day, "2026-12-15");
    EXPECT_EQ(data::diary::openDay(*connection), "2026-12-15");
    EXPECT_EQ(day("2026-12-15"), "Breakfast 1001 1 tbsp 1 14.2 101.814; Breakfast 9003 - 2 200 178; "
                                 "Dinner 9002 1 cup 1 130 313.3");
    EXPECT_EQ(keptTotals(), joinedTotals());
    // Monday is no longer open and is read from Diary_item now, with the same result.
    EXPECT_EQ(day("2026-12-14"), monday);
}

} // namespace
