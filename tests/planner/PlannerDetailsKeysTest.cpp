// The item editor's keys and amounts: Ctrl+N finds a food to add while the editor browses,
// Enter in the amount box is Update, a negative amount is refused, and each portion shows
// its weight as a tooltip.
#include "PlannerDetailsFixture.h"

#include "planner/AddFood.h"

namespace {

using planner_test::control;

// Extends the shared window fixture with access to the add-food window, which is found among the
// application's top-level windows rather than through the editor that opened it.
class PlannerDetailsKeysTest : public planner_test::PlannerWindowTest {
protected:
    // Returns null when no add-food window is showing. Hidden ones are skipped, so a window that
    // was closed but not yet deleted does not count as open.
    static AddFood* addFood() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<AddFood*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
    void TearDown() override {
        // An ASSERT that fails leaves the test body at once, before its own close call. Closing
        // here keeps the window from outliving its test.
        if (AddFood* open = addFood())
            open->close();
        processDeletes();
        PlannerWindowTest::TearDown();
    }
};

TEST_F(PlannerDetailsKeysTest, CtrlNWhileBrowsingAddsAFoodAndTheEditorReadsItBack) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    QTest::keyClick(details, Qt::Key_N, Qt::ControlModifier);
    AddFood* window = addFood();
    ASSERT_NE(window, nullptr);
    // The editor is locked while the add-food window is open and freed again once that window has
    // closed.
    EXPECT_FALSE(details->isEnabled());
    auto* find = control<QLineEdit>(window, QStringLiteral("txtFind"));
    QTest::keyClicks(find, QStringLiteral("apricots"));
    QTest::keyClick(find, Qt::Key_Return);
    auto* amount = control<QLineEdit>(window, QStringLiteral("txtAmount"));
    QTest::keyClicks(amount, QStringLiteral("2"));
    QTest::keyClick(amount, Qt::Key_Return);
    window->close();
    processDeletes();

    EXPECT_TRUE(details->isEnabled());
    EXPECT_EQ(text(details, "lblStatus"), QStringLiteral("Record: 1 of a total of 4 records."));
    // Each row reads amount/factor/food code/group code. The last one is the new portion: amount
    // 2, factor 1.3, food 9002, group 9. The three earlier rows must keep their values and order.
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4 2.0/1.3/9002/9");
    button(details, "cmdLast")->click();
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("apricots, dried"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsKeysTest, CtrlNOnAnEmptyListLeavesARowToEdit) {
    createPlanner();
    PlannerDetails* details = openEditor();
    QTest::keyClick(details, Qt::Key_N, Qt::ControlModifier);
    AddFood* window = addFood();
    ASSERT_NE(window, nullptr);
    // Picks the food by its exact name and group, without the search box. Only the amount is
    // entered by keys.
    window->findFood("apricots, dried", "Fruits and Fruit Juices");
    auto* amount = control<QLineEdit>(window, QStringLiteral("txtAmount"));
    QTest::keyClicks(amount, QStringLiteral("1"));
    QTest::keyClick(amount, Qt::Key_Return);
    window->close();
    processDeletes();
    EXPECT_EQ(text(details, "lblStatus"), QStringLiteral("Record: 1 of a total of 1 records."));
    // Edit and Delete act on a current row, so the editor must stand on the added row and not just
    // count it.
    EXPECT_TRUE(button(details, "cmdEdit")->isEnabled());
    EXPECT_TRUE(button(details, "cmdDelete")->isEnabled());
}

TEST_F(PlannerDetailsKeysTest, CtrlNDoesNothingWhileAddingOrEditing) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    for (const char* command : {"cmdAdd", "cmdEdit"}) {
        button(details, command)->click();
        QTest::keyClick(details, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(addFood(), nullptr) << command;
        // Cancel leads back to browsing, so the second command starts from the same state as the
        // first.
        button(details, "cmdCancel")->click();
    }
}

TEST_F(PlannerDetailsKeysTest, EnterInTheAmountBoxIsUpdateWhenUpdateIsThere) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    auto* amount = control<QLineEdit>(details, QStringLiteral("txtFields_3"));
    QTest::keyClick(amount, Qt::Key_Return); // browsing: Update is hidden
    EXPECT_TRUE(dialogs.boxes().empty());

    button(details, "cmdEdit")->click();
    type(details, 3, QStringLiteral("4"));
    QTest::keyClick(amount, Qt::Key_Return);
    // Only the amount of the first row changes, from 2 to 4; factor and codes stay.
    EXPECT_EQ(plannerRows(), "4.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4");
    // Add showing again means that Enter also ended the edit, as a click on Update would.
    EXPECT_TRUE(button(details, "cmdAdd")->isVisibleTo(details));

    // Adding, Update stays off until a portion is picked: Enter stores nothing.
    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Fats and Oils"));
    pick(combo(details, 2), QStringLiteral("Oil, olive"));
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsKeysTest, ANegativeAmountIsRefusedAndNothingStored) {
    createPlanner(planner_test::ThreeRows);
    // Written straight into the table, past the editor's check. The refusal applies to what is
    // typed, so a negative row that is already there must survive both attempts.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (-5, 1.3, 9002, 9);");
    const std::string rows = plannerRows();
    // Joins all totals into one string, so a change to any nutrient's value shows up in a single
    // comparison at the end.
    const std::string totals = stored("SELECT group_concat(NT_C || '=' || Value, ' ') FROM Planner_total");
    PlannerDetails* details = openEditor();

    button(details, "cmdEdit")->click();
    // Uses the decimal sign of the current locale, so the text is read as a number and refused for
    // its sign, not its form.
    type(details, 3, inLocale("-0.5"));
    button(details, "cmdUpdate")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("The amount must not be negative."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details"));
    EXPECT_TRUE(button(details, "cmdUpdate")->isVisibleTo(details)); // still editing
    button(details, "cmdCancel")->click();

    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Fats and Oils"));
    pick(combo(details, 2), QStringLiteral("Oil, olive"));
    // With a portion picked the new row is complete, which leaves the amount as the reason for the
    // refusal.
    pick(combo(details, 3), QStringLiteral("1 tbsp"));
    type(details, 3, QStringLiteral("-1"));
    button(details, "cmdUpdate")->click();
    EXPECT_EQ(dialogs.last().text, QStringLiteral("The amount must not be negative."));
    button(details, "cmdCancel")->click();

    // The row stored before stays as it is.
    EXPECT_EQ(plannerRows(), rows);
    EXPECT_EQ(stored("SELECT group_concat(NT_C || '=' || Value, ' ') FROM Planner_total"), totals);
}

TEST_F(PlannerDetailsKeysTest, EachPortionShowsItsWeightAsATooltip) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    ui::DataCombo* portions = combo(details, 3);
    EXPECT_EQ(portions->itemText(0), QStringLiteral("1 tbsp"));
    // The factor counts units of 100 g: the stored 0.142 gives 14.2 g.
    EXPECT_EQ(portions->itemData(0, Qt::ToolTipRole).toString(), inLocale("14.2") + QStringLiteral(" g"));

    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Dairy and Egg Products"));
    pick(combo(details, 2), QStringLiteral("Butter, salted"));
    // While adding, the list holds the food's portions, not just the stored one. Entry 0 is
    // therefore now "1 pat", and its tooltip must have changed with it.
    EXPECT_EQ(entries(portions), (QStringList{QStringLiteral("1 pat"), QStringLiteral("1 tbsp")}));
    EXPECT_EQ(portions->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("5 g"));
}

} // namespace
