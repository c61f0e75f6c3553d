/*
 * Drives the planner's row editor through its own buttons, lists and boxes, and checks the add,
 * edit, delete and cancel commands against both the window and the Planner table. A test creates
 * the database first, with any rows it needs, and then opens the editor, which brings up the
 * overview if it is not open yet. Clicks run the command to its end before the next line, so saved
 * rows and recorded message boxes can be read straight afterwards. Answers to a question have to
 * be queued before the click that asks it. Row strings read amount/factor/food/group in rowid
 * order.
 */
#include "PlannerDetailsFixture.h"

namespace {

using planner_test::control;
using planner_test::PlannerWindowTest;
using planner_test::Situation;

// Expected both when nothing has been picked and when the picks are complete but the amount box is
// empty.
const QString Incomplete =
    QStringLiteral("Record is incomplete. Make sure all items have been selected and the amount filled in.");

// Adds no state to the fixture, only static helpers that take the window they work on.
class PlannerDetailsCommandsTest : public PlannerWindowTest {
protected:
    static QString status(QWidget* window) { return text(window, "lblStatus"); }
    // Tells browsing from a pending row by which buttons are shown. An edit also shows Update and
    // hides Add, so this is true while editing too; tests that must tell the two apart read the
    // status text as well.
    static bool adding(QWidget* window) {
        return button(window, "cmdUpdate")->isVisibleTo(window) &&
               !button(window, "cmdAdd")->isVisibleTo(window);
    }
    // Adds olive oil, 1 tablespoon, with the amount given.
    static void addOliveOil(PlannerDetails* details, const QString& amount) {
        button(details, "cmdAdd")->click();
        // The order of the picks matters: after Add the food and measure lists are empty, the
        // group fills the foods and the food fills the measures. A pick made too early finds no
        // entry and throws.
        pick(combo(details, 1), QStringLiteral("Fats and Oils"));
        pick(combo(details, 2), QStringLiteral("Oil, olive"));
        pick(combo(details, 3), QStringLiteral("1 tablespoon"));
        // Typing clears the box first, so an empty amount leaves the box empty rather than keeping
        // an earlier value.
        type(details, 3, amount);
    }
};

TEST_F(PlannerDetailsCommandsTest, AddOnAPlannerWithRowsStartsAnEmptyRow) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdNext")->click();
    button(details, "cmdAdd")->click();
    expectControlStates(details, Situation::AddingWithRows);
    EXPECT_EQ(status(details), QStringLiteral("Add record"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box(details, i), QString()) << "txtFields_" << i;
    // Foods and measures depend on the picks before them, so with no group chosen both lists must
    // be empty, not left over from the row shown before.
    EXPECT_EQ(combo(details, 2)->count(), 0);
    EXPECT_EQ(combo(details, 3)->count(), 0);

    // Keys are ignored while adding.
    QTest::keyClick(details, Qt::Key_Escape);
    QTest::keyClick(details, Qt::Key_Down);
    // Had a key closed the window, its deferred deletion would be carried out here. The assertion
    // below then stops the test before the raw pointer is used again.
    processDeletes();
    ASSERT_EQ(editor(), details);
    EXPECT_EQ(status(details), QStringLiteral("Add record"));
    EXPECT_TRUE(adding(details));
}

TEST_F(PlannerDetailsCommandsTest, FirstRowOfAnEmptyPlanner) {
    createPlanner();
    PlannerDetails* details = openEditor();
    // With no rows, Update starts disabled, unlike an Add on a planner that already has some.
    button(details, "cmdAdd")->click();
    expectControlStates(details, Situation::AddingFromEmpty);
    EXPECT_EQ(status(details), QStringLiteral("Add record"));

    pick(combo(details, 1), QStringLiteral("Fats and Oils"));
    pick(combo(details, 2), QStringLiteral("Oil, olive"));
    // Group and food alone are not enough; the measure is the pick that enables Update. The amount
    // plays no part in this, as the box is still empty when the button comes on.
    EXPECT_FALSE(button(details, "cmdUpdate")->isEnabled());
    pick(combo(details, 3), QStringLiteral("1 tablespoon"));
    EXPECT_TRUE(button(details, "cmdUpdate")->isEnabled());
    // Typed in the user's form, for example "1,5" in German, while the store is expected to give
    // 1.5 in any locale.
    type(details, 3, inLocale("1.5"));
    button(details, "cmdUpdate")->click();

    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(plannerRows(), "1.5/0.135/4001/4");
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 1 records."));
    EXPECT_EQ(box(details, 3), inLocale("1.5"));
    // Back in browsing, the list holds the measures whose factor equals the stored one. Both olive
    // oil measures have the factor 0.135, so both names stay listed.
    EXPECT_EQ(entries(combo(details, 3)),
              (QStringList{QStringLiteral("1 tablespoon"), QStringLiteral("1 tbsp")}));
    // The first column of the table, except that Refresh stays off until the editor reopens.
    EXPECT_FALSE(button(details, "cmdRefresh")->isEnabled());
    // Switched on by hand so that the whole column can be compared; the column expects Refresh to
    // be enabled.
    button(details, "cmdRefresh")->setEnabled(true);
    expectControlStates(details, Situation::BrowsingWithRows);

    button(details, "cmdClose")->click();
    processDeletes();
    // The overview has to pick up the new row when the editor closes: its count changes and its
    // two other buttons become usable.
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 1"));
    EXPECT_TRUE(button(overview, "cmdButton_1")->isEnabled());
    EXPECT_TRUE(button(overview, "cmdButton_2")->isEnabled());
}

TEST_F(PlannerDetailsCommandsTest, AFoodIsPlannedByWeightAsGramsOfItsOneGramPortion) {
    // The portions the importer gives every food; bananas have no other.
    createPlanner("INSERT INTO Measure VALUES (8, '1 g');"
                  "INSERT INTO Conv_fac VALUES (9003, 8, 0.01), (9003, 7, 1);");
    PlannerDetails* details = openEditor();
    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Fruits and Fruit Juices"));
    pick(combo(details, 2), QStringLiteral("Bananas, raw"));
    // The list comes from the factors inserted above: 0.01 for 1 g and 1 for 100 g, so a factor
    // counts in units of 100 g.
    EXPECT_EQ(entries(combo(details, 3)), (QStringList{QStringLiteral("1 g"), QStringLiteral("100 g")}));
    pick(combo(details, 3), QStringLiteral("1 g"));
    type(details, 3, QStringLiteral("150"));
    button(details, "cmdUpdate")->click();

    EXPECT_TRUE(dialogs.boxes().empty());
    // 150 times the factor 0.01 gives 1.5 units of 100 g. The totals below are the food's values
    // times 1.5, for example 89 * 1.5 = 133.5 for nutrient 208. The amount reads 150.0 because it
    // is stored as a real number.
    EXPECT_EQ(plannerRows(), "150.0/0.01/9003/9");
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("1 g"));
    // 150 g of banana: one and a half times its values per 100 g.
    EXPECT_EQ(stored("SELECT group_concat(NT_C || '=' || Value, ' ') FROM (SELECT * FROM Planner_total ORDER "
                     "BY NT_C)"),
              "203=1.635 208=133.5 401=13.05");
}

TEST_F(PlannerDetailsCommandsTest, AddedRowIsStoredLastAndShown) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    addOliveOil(details, inLocale("0.5"));
    button(details, "cmdUpdate")->click();
    // The new row gets the highest rowid, so it is the fourth of four and becomes the current one.
    EXPECT_EQ(status(details), QStringLiteral("Record: 4 of a total of 4 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Oil, olive"));
    expectControlStates(details, Situation::BrowsingWithRows);
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4 0.5/0.135/4001/4");
    // SQLite keeps a type with each value, so the types are checked on the stored row itself:
    // amount and factor must be real, both codes integer.
    EXPECT_EQ(
        stored("SELECT typeof(Amount) || typeof(CONV_C) || typeof(FD_C) || typeof(FD_GRP_C) FROM Planner "
               "WHERE rowid = (SELECT max(rowid) FROM Planner)"),
        "realrealintegerinteger");
}

TEST_F(PlannerDetailsCommandsTest, IncompleteRowIsRefusedAndTheWindowStaysAdding) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdAdd")->click();
    // On a planner with rows Update is enabled from the start of an Add, so an empty row can be
    // submitted and the refusal has to come from the click.
    button(details, "cmdUpdate")->click(); // nothing picked
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, Incomplete);
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details"));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(adding(details));

    // Cleared so that the count below covers the second attempt alone.
    dialogs.clear();
    // The window is still adding, so the Add button clicked by the helper is hidden here; the
    // picks that follow complete the row either way.
    addOliveOil(details, QString()); // all three picked, the amount empty
    button(details, "cmdUpdate")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, Incomplete);
    EXPECT_TRUE(adding(details));
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3");
}

// Emptiness is tested first; then an amount that is no finite number in the user's own form
// is refused before it reaches the store, and the row stays pending until it is put right.
TEST_F(PlannerDetailsCommandsTest, AmountThatIsNoNumberIsRefusedAndNothingIsSaved) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    addOliveOil(details, QString());
    // Picks the separator the current locale does not use for decimals: "1.5" where the decimal
    // point is a comma, "1,5" elsewhere.
    const QString otherSeparator =
        QLocale().decimalPoint() == QLatin1Char(',') ? QStringLiteral("1.5") : QStringLiteral("1,5");
    // Three spaces are not empty, so they get the number message and not the one for an incomplete
    // row. 1e400, -1e999 and 400 nines are written as numbers but lie beyond the range of a
    // double, which ends near 1.8e308.
    for (const QString& amount : {QStringLiteral("two"), QStringLiteral("   "), QStringLiteral("1e400"),
                                  QStringLiteral("-1e999"), QString(400, QLatin1Char('9')), otherSeparator}) {
        dialogs.clear();
        type(details, 3, amount);
        button(details, "cmdUpdate")->click();
        ASSERT_EQ(dialogs.boxes().size(), 1u) << amount.toStdString();
        EXPECT_EQ(dialogs.last().text,
                  QStringLiteral("The amount \"%1\" is not a valid number.").arg(amount));
        EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details"));
        EXPECT_EQ(dialogs.beeps(), 1);
        // The row must still be pending after each refusal, since the next pass of the loop types
        // into the same row.
        EXPECT_TRUE(adding(details)) << amount.toStdString();
        EXPECT_EQ(status(details), QStringLiteral("Add record"));
        EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3") << amount.toStdString();
    }
    dialogs.clear();
    // No new Add and no new picks: the group, food and measure chosen before the refusals must
    // have survived them.
    type(details, 3, inLocale("2.5"));
    button(details, "cmdUpdate")->click();
    // The streamed text is evaluated when the check fails, so the last box is not asked for while
    // there is none.
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.last().text.toStdString();
    EXPECT_FALSE(adding(details));
    EXPECT_EQ(box(details, 3), inLocale("2.5"));
    EXPECT_EQ(stored("SELECT Amount FROM Planner WHERE rowid = (SELECT max(rowid) FROM Planner)"), "2.5");
}

// A refusal of the store itself still reaches the error box.
TEST_F(PlannerDetailsCommandsTest, ValueTheStoreRefusesIsReportedAndNothingIsSaved) {
    createPlanner(planner_test::ThreeRows);
    // The trigger makes SQLite abort any insert into Planner with this text, which has to reach
    // the user word for word. It needs the table, so it comes after the database is created.
    testing_support::executeSql("nutridex.mde", "CREATE TRIGGER refuse BEFORE INSERT ON Planner "
                                                "BEGIN SELECT RAISE(ABORT, 'The store says no.'); END;");
    PlannerDetails* details = openEditor();
    addOliveOil(details, QStringLiteral("2"));
    button(details, "cmdUpdate")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("The store says no."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    // A failed insert leaves the window as it was, so the entry is not lost.
    EXPECT_TRUE(adding(details));
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3");
}

// Factors and amounts keep every digit: a factor of a third is stored as the portion's
// own number and found again when the row is shown; an amount left as the box shows it
// (to fifteen digits) keeps its stored value.
TEST_F(PlannerDetailsCommandsTest, FactorAndAmountKeepEveryDigit) {
    // Written 1.0 / 3 because 1 / 3 is an integer division in SQLite and gives 0. The third serves
    // twice: as a factor of olive oil and as the amount of the butter row.
    createPlanner("INSERT INTO Measure VALUES (8, '1 third');"
                  "INSERT INTO Conv_fac VALUES (4001, 8, 1.0 / 3);"
                  "INSERT INTO Planner VALUES (1.0 / 3, 0.142, 1001, 1);");
    PlannerDetails* details = openEditor();
    // The box shows fifteen digits, fewer than the stored double needs. The edit below leaves this
    // box alone and changes the measure.
    EXPECT_EQ(box(details, 3), inLocale("0.333333333333333"));
    button(details, "cmdEdit")->click();
    pick(combo(details, 3), QStringLiteral("1 pat"));
    button(details, "cmdUpdate")->click();
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.last().text.toStdString();
    // An exact comparison: an amount read back from the box as 0.333333333333333 would differ from
    // 1.0 / 3 and give 0.
    EXPECT_EQ(stored("SELECT Amount = 1.0 / 3 AND CONV_C = 0.05 FROM Planner"), "1");

    addOliveOil(details, QStringLiteral("3"));
    // Replaces the measure the helper picked, so the factor of the new row is the third and not
    // 0.135.
    pick(combo(details, 3), QStringLiteral("1 third"));
    type(details, 3, QStringLiteral("3"));
    button(details, "cmdUpdate")->click();
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.last().text.toStdString();
    EXPECT_EQ(stored("SELECT CONV_C = 1.0 / 3 FROM Planner WHERE rowid = (SELECT max(rowid) FROM Planner)"),
              "1");
    // The factor is shown with sixteen digits, enough to read back as the same double, where the
    // amount box stops at fifteen.
    EXPECT_EQ(box(details, 2), QStringLiteral("0.3333333333333333"));
    // The measure is found by comparing factors, so a rounded factor in the row would leave this
    // list without its entry.
    EXPECT_EQ(entries(combo(details, 3)), QStringList{QStringLiteral("1 third")});
}

TEST_F(PlannerDetailsCommandsTest, CancelOfAnAddReturnsToTheRowCurrentAtAdd) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    // Moves off the first row, so that returning to the row current at Add can be told from a fall
    // back to the first.
    button(details, "cmdNext")->click();
    addOliveOil(details, QStringLiteral("2"));
    button(details, "cmdCancel")->click();
    EXPECT_EQ(status(details), QStringLiteral("Record: 2 of a total of 3 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Apples, raw, with skin"));
    // A whole amount is shown without decimals, although the store holds it as 1.0.
    EXPECT_EQ(box(details, 3), QStringLiteral("1"));
    expectControlStates(details, Situation::BrowsingWithRows);
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsCommandsTest, CancelOfAnAddOnAnEmptyPlannerReturnsOnlyTheButtons) {
    createPlanner();
    PlannerDetails* details = openEditor();
    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Fats and Oils"));
    button(details, "cmdCancel")->click();
    EXPECT_TRUE(dialogs.boxes().empty());
    // The buttons are checked by name below, not by the table of control states, because its
    // column for an empty planner also covers the lists and the amount box, which this test leaves
    // open.
    EXPECT_FALSE(adding(details));
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdRefresh", "cmdClose"})
        EXPECT_TRUE(button(details, name)->isVisibleTo(details)) << name;
    for (const char* name : {"cmdEdit", "cmdDelete", "cmdRefresh"})
        EXPECT_FALSE(button(details, name)->isEnabled()) << name;
    // The four move buttons are enabled even though there is no row to move to.
    for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        EXPECT_TRUE(button(details, name)->isEnabled()) << name;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box(details, i), QString()) << "txtFields_" << i;
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "0");
}

TEST_F(PlannerDetailsCommandsTest, EditListsEveryChoiceWithTheStoredOnesCurrent) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdLast")->click();
    button(details, "cmdEdit")->click();
    expectControlStates(details, Situation::Editing);
    EXPECT_EQ(status(details), QStringLiteral("Edit record"));
    EXPECT_EQ(shown(combo(details, 1)), QStringLiteral("Fats and Oils"));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Oil, olive"));
    // The row stores a factor and no measure name. 0.135 fits both "1 tablespoon" and "1 tbsp",
    // and the first of them is shown.
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("1 tablespoon"));
    // Box 0 holds the group code and box 2 the factor that belongs to the chosen measure.
    EXPECT_EQ(box(details, 0), QStringLiteral("4"));
    EXPECT_EQ(box(details, 2), QStringLiteral("0.135"));
}

TEST_F(PlannerDetailsCommandsTest, EditedRowIsStoredThroughItsFields) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdNext")->click();
    button(details, "cmdEdit")->click();
    pick(combo(details, 3), QStringLiteral("0.5 cup, chopped"));
    type(details, 3, QStringLiteral("4"));
    button(details, "cmdUpdate")->click();
    EXPECT_TRUE(dialogs.boxes().empty());
    // The second row changes in place: the amount goes from 1 to 4 and the factor from 1.82 to
    // 0.3333333, while its neighbours and the order stay the same.
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1 4.0/0.3333333/9001/9 3.0/0.135/4001/4");
    EXPECT_EQ(status(details), QStringLiteral("Record: 2 of a total of 3 records."));
    // Ending the edit narrows the list again to the measures with the stored factor, here a single
    // one.
    EXPECT_EQ(entries(combo(details, 3)), QStringList{QStringLiteral("0.5 cup, chopped")});
    expectControlStates(details, Situation::BrowsingWithRows);
}

TEST_F(PlannerDetailsCommandsTest, CancelOfAnEditGoesToTheRowOfTheLastAddOrTheFirst) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdLast")->click();
    button(details, "cmdEdit")->click();
    pick(combo(details, 3), QStringLiteral("1 tbsp"));
    type(details, 3, QStringLiteral("9"));
    button(details, "cmdCancel")->click();
    // The edit was on row 3, but no Add has been made yet, so the cancel lands on the first row
    // rather than the edited one.
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 3 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Butter, salted"));
    EXPECT_EQ(box(details, 3), QStringLiteral("2"));
    expectControlStates(details, Situation::BrowsingWithRows);

    // After an Add on the second row, a cancelled edit returns there.
    button(details, "cmdNext")->click();
    // Add remembers the current row, here the second, and the cancel that follows does not forget
    // it. Moving to the last row before the edit shows that the return to row 2 comes from that
    // memory.
    button(details, "cmdAdd")->click();
    button(details, "cmdCancel")->click();
    button(details, "cmdLast")->click();
    button(details, "cmdEdit")->click();
    button(details, "cmdCancel")->click();
    EXPECT_EQ(status(details), QStringLiteral("Record: 2 of a total of 3 records."));
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsCommandsTest, DeleteAnsweredNoKeepsTheRow) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    // Queued before the click because the question is asked and answered inside it.
    dialogs.answerNext(ui::Answer::No);
    button(details, "cmdDelete")->click();
    // The question and then the notice that nothing was deleted, with one beep for each.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    const auto& question = dialogs.boxes()[0];
    EXPECT_EQ(question.text, QStringLiteral("Are you sure?"));
    EXPECT_EQ(question.title, QStringLiteral("Delete Record"));
    EXPECT_EQ(question.icon, ui::Icon::Exclamation);
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, ui::Answer::No);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Record not deleted."));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Delete Cancelled"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Information);
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3");
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 3 records."));
}

TEST_F(PlannerDetailsCommandsTest, DeleteShowsTheNextRowOrTheNewLast) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdNext")->click();
    dialogs.answerNext(ui::Answer::Yes);
    button(details, "cmdDelete")->click();
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Record deleted!"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Delete Record"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Information);
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1 3.0/0.135/4001/4");
    // The position stays at 2 and the olive oil row moves up into it, so the next row is shown
    // without a move.
    EXPECT_EQ(status(details), QStringLiteral("Record: 2 of a total of 2 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Oil, olive"));

    dialogs.answerNext(ui::Answer::Yes);
    // Position 2 no longer exists after this delete, so the editor steps back to the new last row.
    button(details, "cmdDelete")->click(); // the last row
    EXPECT_EQ(plannerRows(), "2.0/0.142/1001/1");
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 1 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Butter, salted"));
    expectControlStates(details, Situation::BrowsingWithRows);
}

TEST_F(PlannerDetailsCommandsTest, DeleteOfTheOnlyRowClosesTheEditor) {
    createPlanner("INSERT INTO Planner VALUES (1, 1.82, 9001, 9);");
    // Opened here so that its count can be read before the delete; opening the editor then reuses
    // this window.
    openOverview();
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 1"));
    // Guarded, since the editor goes away during the test; the pointer turns null once the
    // deferred deletion has been processed.
    QPointer<PlannerDetails> details = openEditor();
    dialogs.answerNext(ui::Answer::Yes);
    button(details, "cmdDelete")->click();
    processDeletes();
    EXPECT_TRUE(details.isNull());
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Record deleted!"));
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "0");
    // With the editor gone the overview must accept input, show the count of 0 and turn off the
    // two buttons that need a row.
    EXPECT_TRUE(overview->isEnabled());
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 0"));
    EXPECT_FALSE(button(overview, "cmdButton_1")->isEnabled());
    EXPECT_FALSE(button(overview, "cmdButton_2")->isEnabled());
}

// Another program deletes the last row (rowid 3) and adds an apple, which takes its rowid:
// neither Update nor Delete touches the apple, and each says why.
TEST_F(PlannerDetailsCommandsTest, ARowReplacedByAnotherProgramIsNeitherChangedNorDeleted) {
    const QString changed = QStringLiteral(
        "This item was changed or removed by another program. Refresh shows the planner as it is now.");
    // The table after the outside change: the olive oil row is gone and an apple with amount 7
    // stands in its place.
    const std::string apple = "2.0/0.142/1001/1 1.0/1.82/9001/9 7.0/1.82/9001/9";
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdLast")->click();
    // SQLite gives a new row the highest rowid plus one, so after row 3 is deleted the insert gets
    // 3 again. The editor still shows olive oil, and a save or delete that went by rowid alone
    // would hit the apple.
    testing_support::executeSql(
        "nutridex.mde", "DELETE FROM Planner WHERE rowid = 3; INSERT INTO Planner VALUES (7, 1.82, 9001, 9)");
    button(details, "cmdEdit")->click();
    type(details, 3, QStringLiteral("9"));
    button(details, "cmdUpdate")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, changed);
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details"));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(plannerRows(), apple);
    EXPECT_TRUE(
        button(details, "cmdUpdate")->isVisibleTo(details)); // still editing, as after any failed save

    button(details, "cmdCancel")->click();
    // Cancelling the edit went back to the first row, so the editor has to return to the last one
    // before the delete.
    button(details, "cmdLast")->click();
    dialogs.clear();
    dialogs.answerNext(ui::Answer::Yes);
    button(details, "cmdDelete")->click();
    // The question is still asked; the change is found after the answer, and its message takes the
    // place of the usual confirmation.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.last().text, changed); // not "Record deleted!"
    EXPECT_EQ(plannerRows(), apple);
    EXPECT_EQ(status(details), QStringLiteral("Record: 3 of a total of 3 records."));

    // Refresh shows the planner as it is now.
    button(details, "cmdRefresh")->click();
    // Moves to the last row explicitly, so the check does not depend on which row Refresh leaves
    // current.
    button(details, "cmdLast")->click();
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Apples, raw, with skin"));
    EXPECT_EQ(box(details, 3), QStringLiteral("7"));
}

TEST_F(PlannerDetailsCommandsTest, ClosingWhileAddingSavesNothing) {
    createPlanner(planner_test::ThreeRows);
    QPointer<PlannerDetails> details = openEditor();
    addOliveOil(details, QStringLiteral("2"));
    // Closes the window directly, without Cancel or Update, while a complete row is pending.
    details->close();
    processDeletes();
    EXPECT_TRUE(details.isNull());
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3");
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 3"));
}

// An amount that is no finite number, or whose totals would not be, is refused with a
// message about the amount, and the planner goes on working.
TEST_F(PlannerDetailsCommandsTest, AnAmountWhoseTotalsWouldOverflowIsRefused) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    addOliveOil(details, QString());
    // 1e999 is itself out of range. 1e307 is a finite double, but the totals multiply it by the
    // factor 0.135 and by each nutrient value: 1.35e306 times a value above about 133 passes the
    // limit near 1.8e308.
    for (const QString& amount : {QStringLiteral("1e999"), QStringLiteral("1e307")}) {
        dialogs.clear();
        type(details, 3, amount);
        button(details, "cmdUpdate")->click();
        ASSERT_EQ(dialogs.boxes().size(), 1u) << amount.toStdString();
        EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("amount"), Qt::CaseInsensitive))
            << dialogs.last().text.toStdString();
        // The message has to speak of the amount the user typed, not of the table in which the
        // totals are kept.
        EXPECT_FALSE(dialogs.last().text.contains(QStringLiteral("Planner_total")))
            << dialogs.last().text.toStdString();
        EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "3") << amount.toStdString();
    }
    dialogs.clear();
    // The same pending row is saved once its amount is in range, which shows that the refusals
    // left the editor and the store usable.
    type(details, 3, QStringLiteral("2"));
    button(details, "cmdUpdate")->click();
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "4");
}

} // namespace
