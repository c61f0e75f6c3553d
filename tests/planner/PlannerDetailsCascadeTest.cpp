/*
 * Checks the planner's editing window through its real widgets, looking at how a pick in one combo
 * fills, opens or clears the levels below it. Each test writes the planner rows first, then opens
 * the window, clicks and picks as a user would, and reads the result back from the combos, text
 * boxes, indicator labels and enabled flags. Tests that save also compare the stored rows, and
 * several end by making sure that no message box appeared. Combos are numbered from 1 but boxes
 * and indicators from 0, so combo 1 belongs to box 0 and indicator 0; box 3 is the amount.
 */
#include "PlannerDetailsFixture.h"

#include <QScrollBar>

namespace {

using planner_test::control;
using planner_test::PlannerWindowTest;

// Adds two short readers for what the cascade changes at each level: whether a widget is enabled
// and what its indicator says.
class PlannerDetailsCascadeTest : public PlannerWindowTest {
protected:
    // Looks the widget up as a plain QWidget, so the same call serves captions, combos, boxes and
    // buttons.
    static bool on(QWidget* window, const char* name) { return control<QWidget>(window, name)->isEnabled(); }
    static QString check(QWidget* window, int i) {
        return control<QLabel>(window, QStringLiteral("lblCheck_%1").arg(i))->text();
    }
};

TEST_F(PlannerDetailsCascadeTest, AddingNeverOffersGroupThreeEditingOffersEveryGroup) {
    // The values are amount 1, factor 1, food 3001 and group 3, the group that is missing from the
    // list while adding.
    createPlanner("INSERT INTO Planner VALUES (1, 1, 3001, 3);");
    PlannerDetails* details = openEditor();
    EXPECT_EQ(shown(combo(details, 1)), QStringLiteral("Baby Foods")); // a stored row of group 3 shows
    button(details, "cmdAdd")->click();
    EXPECT_EQ(
        entries(combo(details, 1)),
        (QStringList{QStringLiteral("Cereal Grains and Pasta"), QStringLiteral("Dairy and Egg Products"),
                     QStringLiteral("Fats and Oils"), QStringLiteral("Fruits and Fruit Juices"),
                     QStringLiteral("vegetables and Vegetable Products")}));
    // Nothing is preselected, so the user has to choose a category before a code is written.
    EXPECT_EQ(combo(details, 1)->currentIndex(), -1);
    // Returns to the stored row, so that the Edit below works on the row of group 3 and not on the
    // new one.
    button(details, "cmdCancel")->click();

    button(details, "cmdEdit")->click();
    // The five groups offered while adding, plus "Baby Foods".
    EXPECT_EQ(combo(details, 1)->count(), 6);
    EXPECT_EQ(shown(combo(details, 1)), QStringLiteral("Baby Foods"));
    EXPECT_EQ(entries(combo(details, 2)), QStringList{QStringLiteral("Babyfood, apple juice")});
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("100 g"));
}

// Walks down all three levels once and checks after each pick that only the next level has opened.
TEST_F(PlannerDetailsCascadeTest, EachPickOpensTheNextLevelAndCopiesItsCode) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdAdd")->click();

    pick(combo(details, 1), QStringLiteral("Fruits and Fruit Juices"));
    EXPECT_EQ(box(details, 0), QStringLiteral("9"));
    EXPECT_EQ(check(details, 0), QStringLiteral("Selected"));
    EXPECT_EQ(check(details, 1), QStringLiteral("Not Selected"));
    // The order ignores case: "apricots" stands between "Apples" and "Bananas", where a plain
    // character comparison would put it last.
    EXPECT_EQ(entries(combo(details, 2)),
              (QStringList{QStringLiteral("Apples, raw, with skin"), QStringLiteral("apricots, dried"),
                           QStringLiteral("Bananas, raw")}));
    EXPECT_TRUE(on(details, "fpComboADO2"));
    EXPECT_TRUE(on(details, "lblLabels_1"));
    EXPECT_FALSE(on(details, "fpComboADO3"));
    EXPECT_FALSE(on(details, "lblLabels_2"));
    EXPECT_FALSE(on(details, "txtFields_3"));
    EXPECT_FALSE(on(details, "lblLabels_3"));

    pick(combo(details, 2), QStringLiteral("Apples, raw, with skin"));
    EXPECT_EQ(box(details, 1), QStringLiteral("9001"));
    EXPECT_EQ(check(details, 1), QStringLiteral("Selected"));
    EXPECT_EQ(check(details, 2), QStringLiteral("Not Selected"));
    EXPECT_EQ(entries(combo(details, 3)),
              (QStringList{QStringLiteral("0.5 cup, chopped"), QStringLiteral("1 medium")}));
    EXPECT_TRUE(on(details, "fpComboADO3"));
    EXPECT_FALSE(on(details, "txtFields_3")); // the amount waits for the portion

    pick(combo(details, 3), QStringLiteral("0.5 cup, chopped"));
    // The portion's box receives its factor, not its name, as that is what the planner row stores.
    EXPECT_EQ(box(details, 2), QStringLiteral("0.3333333"));
    EXPECT_EQ(check(details, 2), QStringLiteral("Selected"));
    EXPECT_TRUE(on(details, "txtFields_3"));
    EXPECT_TRUE(on(details, "lblLabels_3"));
    EXPECT_TRUE(on(details, "cmdUpdate"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsCascadeTest, NewPickClearsTheLevelsBelowIt) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Fats and Oils"));
    pick(combo(details, 2), QStringLiteral("Oil, olive"));
    pick(combo(details, 3), QStringLiteral("1 tbsp"));
    type(details, 3, QStringLiteral("2"));

    pick(combo(details, 3), QStringLiteral("1 tablespoon"));
    EXPECT_EQ(box(details, 3), QString()); // a new portion empties the amount typed before
    // Both measures of olive oil have the factor 0.135, so this box reads the same before and
    // after the pick; the emptied amount above is what shows that the pick took effect.
    EXPECT_EQ(box(details, 2), QStringLiteral("0.135"));
    // Typed again so that the category pick below has an amount to clear.
    type(details, 3, QStringLiteral("2"));

    pick(combo(details, 1), QStringLiteral("Dairy and Egg Products"));
    EXPECT_EQ(box(details, 0), QStringLiteral("1"));
    // Starts at 1 because box 0 has just received the new category's code.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(box(details, i), QString()) << "txtFields_" << i;
    EXPECT_FALSE(on(details, "fpComboADO3"));
    EXPECT_FALSE(on(details, "txtFields_3"));
    // The indicators keep their text although the codes beside them are now empty, so "Selected"
    // does not mean that the level still has a value.
    EXPECT_EQ(check(details, 1), QStringLiteral("Selected"));
    EXPECT_EQ(check(details, 2), QStringLiteral("Selected"));
    EXPECT_EQ(entries(combo(details, 2)),
              (QStringList{QStringLiteral("Butter, salted"), QStringLiteral("cheese, cheddar")}));
}

TEST_F(PlannerDetailsCascadeTest, FoodWithoutMeasuresOpensTheAmountButCannotBeSaved) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Fruits and Fruit Juices"));
    pick(combo(details, 2), QStringLiteral("Bananas, raw"));
    EXPECT_EQ(combo(details, 3)->count(), 0);
    EXPECT_FALSE(on(details, "fpComboADO3"));
    EXPECT_FALSE(on(details, "lblLabels_2"));
    // With no portion to wait for, the amount opens as soon as the food is picked.
    EXPECT_TRUE(on(details, "txtFields_3"));
    EXPECT_TRUE(on(details, "lblLabels_3"));
    // With an amount present, the missing portion is the only thing left that can make the record
    // incomplete.
    type(details, 3, QStringLiteral("1"));
    button(details, "cmdUpdate")->click();
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("Record is incomplete. Make sure all items have been selected "
                             "and the amount filled in."));
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3");
}

// While editing, the lists start out with all choices for the stored row, and a pick leaves the
// levels below it as they were.
TEST_F(PlannerDetailsCascadeTest, EditingPickReplacesOnlyItsOwnCode) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdEdit")->click();
    EXPECT_EQ(entries(combo(details, 2)),
              (QStringList{QStringLiteral("Butter, salted"), QStringLiteral("cheese, cheddar")}));
    EXPECT_EQ(entries(combo(details, 3)), (QStringList{QStringLiteral("1 pat"), QStringLiteral("1 tbsp")}));
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("1 tbsp"));

    pick(combo(details, 1), QStringLiteral("Fats and Oils"));
    EXPECT_EQ(box(details, 0), QStringLiteral("4"));
    // The food stays 1001 although it belongs to group 1 and the category is now 4; its list below
    // also still offers the foods of group 1.
    EXPECT_EQ(box(details, 1), QStringLiteral("1001"));
    EXPECT_EQ(entries(combo(details, 2)),
              (QStringList{QStringLiteral("Butter, salted"), QStringLiteral("cheese, cheddar")}));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Butter, salted"));
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("1 tbsp"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(check(details, i), QStringLiteral("Selected"));

    pick(combo(details, 3), QStringLiteral("1 pat"));
    EXPECT_EQ(box(details, 2), QStringLiteral("0.05"));
    EXPECT_EQ(box(details, 1), QStringLiteral("1001"));
}

// No button is pressed first, so the window is only browsing. Its lists hold the entries that
// match the row, and picking one writes back the code already there.
TEST_F(PlannerDetailsCascadeTest, BrowsingPickRewritesTheSameCode) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    pick(combo(details, 3), QStringLiteral("1 tbsp"));
    pick(combo(details, 1), QStringLiteral("Dairy and Egg Products"));
    EXPECT_EQ(box(details, 0), QStringLiteral("1"));
    EXPECT_EQ(box(details, 2), QStringLiteral("0.142"));
    EXPECT_EQ(text(details, "lblStatus"), QStringLiteral("Record: 1 of a total of 3 records."));
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4");
}

// The foods of a long group are read as the list shows them: the pick costs the first
// page, and scrolling, a search and End read on to the food the user wants.
TEST_F(PlannerDetailsCascadeTest, ALongGroupReadsOnToTheFoodPicked) {
    createPlanner(std::string(planner_test::ThreeRows) + planner_test::LongGroup);
    PlannerDetails* details = openEditor();
    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Cereal Grains and Pasta"));
    ui::DataCombo* foods = combo(details, 2);
    // Remembered so that the growth after scrolling can be measured without relying on a
    // particular page size.
    const int firstPage = foods->count();
    // Must stop the test on failure, because front() below needs at least one entry.
    ASSERT_GT(firstPage, 0);
    EXPECT_LT(firstPage, 1200);
    EXPECT_EQ(entries(foods).front(), QStringLiteral("Wheat 0001"));

    foods->showPopup();
    QScrollBar* scroll = foods->view()->verticalScrollBar();
    // Moving the bar to its end is what makes the combo read on; opening the popup first gives the
    // view a range to scroll.
    scroll->setValue(scroll->maximum());
    foods->hidePopup();
    EXPECT_GT(foods->count(), firstPage);

    pick(foods, QStringLiteral("Wheat 0650")); // found past the rows read so far
    EXPECT_EQ(box(details, 1), QStringLiteral("21650"));
    EXPECT_EQ(entries(combo(details, 3)), QStringList{QStringLiteral("1 cup")});
    pick(combo(details, 3), QStringLiteral("1 cup"));
    type(details, 3, QStringLiteral("2"));
    button(details, "cmdUpdate")->click();
    // The new row comes last, with the factor 6.5 that belongs to food 21650.
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4 2.0/6.5/21650/20");

    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Cereal Grains and Pasta"));
    // End has to reach the group's real last food and not the last one read so far, so the combo
    // reads all 1200 rows. The checks below show that a choice made by key writes its code and
    // opens the portions just like a pick.
    QTest::keyClick(foods, Qt::Key_End);
    EXPECT_EQ(shown(foods), QStringLiteral("Wheat 1200"));
    EXPECT_EQ(foods->count(), 1200);
    EXPECT_EQ(box(details, 1), QStringLiteral("22200"));
    EXPECT_EQ(check(details, 1), QStringLiteral("Selected"));
    EXPECT_TRUE(on(details, "fpComboADO3"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsCascadeTest, EditShowsAStoredFoodPastTheFirstPage) {
    // The long group is inserted before the row that refers to it, and this row is the only one in
    // the planner, so the window opens on it.
    createPlanner(std::string(planner_test::LongGroup) + "INSERT INTO Planner VALUES (2, 6.5, 21650, 20);");
    PlannerDetails* details = openEditor();
    button(details, "cmdEdit")->click();
    ui::DataCombo* foods = combo(details, 2);
    EXPECT_EQ(shown(foods), QStringLiteral("Wheat 0650"));
    EXPECT_LT(foods->count(), 1200); // read as far as the food, not to the group's end
    EXPECT_EQ(shown(combo(details, 1)), QStringLiteral("Cereal Grains and Pasta"));
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("1 cup"));

    pick(foods, QStringLiteral("Wheat 0651"));
    EXPECT_EQ(box(details, 1), QStringLiteral("21651"));
    button(details, "cmdUpdate")->click();
    // Only the food's code has changed; the factor 6.5 stays from the stored row, because no
    // portion was picked after the new food.
    EXPECT_EQ(plannerRows(), "2.0/6.5/21651/20");
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
