/*
 * Drives the item editor in its browsing state: what it shows for the current row, how buttons and
 * keys move between rows, and what it reports when a move fails. Each test fills the planner table
 * first and then opens the editor, because the editor works on the rows it read at opening or at
 * the last Refresh. Some tests change the table behind its back with executeSql to show that
 * difference. The status label tells where the editor stands, while the recorded dialogs and beeps
 * tell what it reported.
 */
#include "PlannerDetailsFixture.h"

#include "planner/PictureButton.h"
#include "ui/Layout.h"

#include <QImage>
#include <QTest>

namespace {

using planner_test::control;
using planner_test::PlannerWindowTest;
using planner_test::Situation;

class PlannerDetailsTest : public PlannerWindowTest {
protected:
    static QString status(QWidget* window) { return text(window, "lblStatus"); }
};

TEST_F(PlannerDetailsTest, OpenedOnAnEmptyPlannerShowsNothingAndOffersAddAndClose) {
    createPlanner();
    PlannerDetails* details = openEditor();
    EXPECT_EQ(details->windowTitle(), QStringLiteral("Planner Details"));
    EXPECT_FALSE(overview->isEnabled());
    EXPECT_EQ(status(details), QStringLiteral("There are no records available."));
    // The boxes must be blank, not zero, when there is no row to show.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box(details, i), QString()) << "txtFields_" << i;
    const QStringList captions{QStringLiteral("Category:"), QStringLiteral("Item:"),
                               QStringLiteral("Portion:"), QStringLiteral("Amount:")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(details, QStringLiteral("lblLabels_%1").arg(i).toLatin1()), captions[i]);
    expectControlStates(details, Situation::BrowsingEmpty);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsTest, OpenedOnThreeRowsShowsTheFirstRowAlone) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 3 records."));
    expectControlStates(details, Situation::BrowsingWithRows);
    // While browsing, each list is narrowed to what fits the stored row. For the first row that is
    // a single entry in each.
    EXPECT_EQ(entries(combo(details, 1)), QStringList{QStringLiteral("Dairy and Egg Products")});
    EXPECT_EQ(entries(combo(details, 2)), QStringList{QStringLiteral("Butter, salted")});
    EXPECT_EQ(entries(combo(details, 3)), QStringList{QStringLiteral("1 tbsp")});
    EXPECT_EQ(shown(combo(details, 1)), QStringLiteral("Dairy and Egg Products"));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Butter, salted"));
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("1 tbsp"));
    // Boxes 0 to 3 hold the group code, the food code, the portion's factor and the amount.
    EXPECT_EQ(box(details, 0), QStringLiteral("1"));
    EXPECT_EQ(box(details, 1), QStringLiteral("1001"));
    EXPECT_EQ(box(details, 2), QStringLiteral("0.142"));
    EXPECT_EQ(box(details, 3), QStringLiteral("2"));
    EXPECT_TRUE(control<QLineEdit>(details, QStringLiteral("txtFields_3"))->isVisibleTo(details));
    // The two codes and the factor are kept in hidden boxes; the user sees only the amount.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(
            control<QLineEdit>(details, QStringLiteral("txtFields_%1").arg(i))->isVisibleTo(details));
}

TEST_F(PlannerDetailsTest, NextAndPreviousBeepOnceAtTheEndsAndStay) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdNext")->click();
    button(details, "cmdNext")->click();
    EXPECT_EQ(status(details), QStringLiteral("Record: 3 of a total of 3 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Oil, olive"));
    // Two steps lead from row 1 to row 3 without passing an end, so nothing has beeped yet.
    EXPECT_EQ(dialogs.beeps(), 0);

    button(details, "cmdNext")->click();
    // The beep count runs on through the whole test: 1 after the step past the last row, 2 after
    // the step before the first, and still 2 after the valid moves that follow.
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(status(details), QStringLiteral("Record: 3 of a total of 3 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Oil, olive"));
    EXPECT_EQ(box(details, 3), QStringLiteral("3"));

    button(details, "cmdFirst")->click();
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 3 records."));
    button(details, "cmdPrevious")->click();
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 3 records."));
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Butter, salted"));
    button(details, "cmdLast")->click();
    EXPECT_EQ(status(details), QStringLiteral("Record: 3 of a total of 3 records."));
    button(details, "cmdPrevious")->click();
    EXPECT_EQ(status(details), QStringLiteral("Record: 2 of a total of 3 records."));
    EXPECT_EQ(shown(combo(details, 3)), QStringLiteral("1 medium"));
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlannerDetailsTest, WithoutRowsEveryMoveEndsInTheErrorBox) {
    createPlanner();
    PlannerDetails* details = openEditor();
    for (const char* name : {"cmdFirst", "cmdLast", "cmdNext", "cmdPrevious"}) {
        // Clears the boxes and beeps of the previous button, so that the counts of one below hold
        // for each button alone.
        dialogs.clear();
        button(details, name)->click();
        ASSERT_EQ(dialogs.boxes().size(), 1u) << name;
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details")) << name;
        EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical) << name;
        EXPECT_EQ(dialogs.beeps(), 1) << name;
        // The buttons fail at different places. First and Last are refused by the record set
        // itself, while Next and Previous get as far as looking up a food group and find no code.
        const QString expected = QString(name) == "cmdFirst" || QString(name) == "cmdLast"
                                     ? QStringLiteral("current record") // refused by the record set
                                     : QStringLiteral("No food group code to show");
        EXPECT_TRUE(dialogs.last().text.contains(expected))
            << name << ": " << dialogs.last().text.toStdString();
    }
    EXPECT_EQ(status(details), QStringLiteral("There are no records available."));
}

TEST_F(PlannerDetailsTest, MovingOntoARowAnotherProgramRemovedSaysSo) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    // Removes the last row after the editor has read the list, so the editor still counts it but
    // can no longer read it.
    testing_support::executeSql("nutridex.mde", "DELETE FROM Planner WHERE rowid = 3");
    button(details, "cmdLast")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("This item was changed or removed by another program. Refresh "
                             "shows the planner as it is now."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details"));
    // The editor moves to the position even though its row is gone, and the total stays at 3 until
    // a Refresh.
    EXPECT_EQ(status(details), QStringLiteral("Record: 3 of a total of 3 records."));
}

TEST_F(PlannerDetailsTest, KeysMoveBetweenRowsCtrlAloneGoesToTheEnds) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        int to;
    };
    // Each case names the row to start from and the row to end on. Ctrl by itself jumps to an end,
    // but with Shift or Alt added the key moves one row, as it does without Ctrl. Ctrl+A stands
    // for keys that must not move at all.
    const Case cases[] = {
        {Qt::Key_Down, Qt::ControlModifier, 1, 4},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 1, 2},
        {Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier, 1, 2},
        {Qt::Key_Down, Qt::NoModifier, 2, 3},
        {Qt::Key_PageDown, Qt::NoModifier, 2, 3},
        {Qt::Key_PageDown, Qt::ControlModifier, 2, 4},
        {Qt::Key_Up, Qt::NoModifier, 3, 2},
        {Qt::Key_PageUp, Qt::ShiftModifier, 3, 2},
        {Qt::Key_Up, Qt::ControlModifier, 3, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 3, 1},
        {Qt::Key_Home, Qt::NoModifier, 3, 1},
        {Qt::Key_End, Qt::NoModifier, 2, 4},
        {Qt::Key_A, Qt::ControlModifier, 2, 2},
    };
    // A fourth row keeps a step and a jump apart: from row 2, Page Down leads to 3 and Ctrl+Page
    // Down to 4. With three rows both would end on row 3.
    createPlanner(std::string(planner_test::ThreeRows) + "INSERT INTO Planner VALUES (1, 1.3, 9002, 9);");
    PlannerDetails* details = openEditor();
    for (const Case& c : cases) {
        // Goes back to row 1 and then steps from - 1 times, so a case does not depend on where the
        // one before it ended.
        button(details, "cmdFirst")->click();
        for (int i = 1; i < c.from; ++i)
            button(details, "cmdNext")->click();
        QTest::keyClick(details, c.key, c.modifiers);
        EXPECT_EQ(status(details), QStringLiteral("Record: %1 of a total of 4 records.").arg(c.to))
            << "key " << QTest::toString(c.key) << " with " << int(c.modifiers) << " from row " << c.from;
    }
    // No case starts at the end it moves towards, so a beep would mean a step too many.
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(PlannerDetailsTest, KeyInTheAmountBoxMovesOnceAndStillReachesTheBox) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    auto* amount = control<QLineEdit>(details, QStringLiteral("txtFields_3"));
    // The box does not use Down, so the key goes on to the window as well.
    QTest::keyClick(amount, Qt::Key_Down);
    // Row 2 and not row 3 shows that the key, which both the box and the window receive, was acted
    // on once.
    EXPECT_EQ(status(details), QStringLiteral("Record: 2 of a total of 3 records."));
    // Puts the cursor at the start, so that End has a visible effect in the box as well as on the
    // row.
    amount->setCursorPosition(0);
    QTest::keyClick(amount, Qt::Key_End);
    EXPECT_EQ(status(details), QStringLiteral("Record: 3 of a total of 3 records."));
    EXPECT_EQ(amount->cursorPosition(), amount->text().size());
}

TEST_F(PlannerDetailsTest, EscapeClosesTheEditorAndFreesTheOverview) {
    createPlanner(planner_test::ThreeRows);
    // QPointer turns null when the window is destroyed, which lets the test tell a deleted editor
    // from a hidden one.
    QPointer<PlannerDetails> details = openEditor();
    QTest::keyClick(details.data(), Qt::Key_Escape);
    processDeletes();
    EXPECT_TRUE(details.isNull());
    EXPECT_TRUE(overview->isEnabled());
    // The overview keeps its count of 3, as closing the editor changed nothing in the table.
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 3"));
}

TEST_F(PlannerDetailsTest, MeasuresSharingTheStoredFactorAreBothListed) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdLast")->click();
    // A planner row stores the portion's factor, not its name. Both measures of this oil have the
    // factor 0.135, so nothing in the row tells them apart and both are offered.
    EXPECT_EQ(entries(combo(details, 3)),
              (QStringList{QStringLiteral("1 tablespoon"), QStringLiteral("1 tbsp")}));
    EXPECT_EQ(entries(combo(details, 2)), QStringList{QStringLiteral("Oil, olive")});
    EXPECT_EQ(box(details, 2), QStringLiteral("0.135"));
}

TEST_F(PlannerDetailsTest, RefreshReadsRowsStoredMeanwhileAndStandsOnTheFirst) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    button(details, "cmdLast")->click();
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 1.3, 9002, 9)");
    // The new row is in the table, but the editor goes on counting the 3 rows it read before.
    EXPECT_EQ(status(details), QStringLiteral("Record: 3 of a total of 3 records."));
    button(details, "cmdRefresh")->click();
    EXPECT_EQ(status(details), QStringLiteral("Record: 1 of a total of 4 records."));
    // Refresh was pressed on the last row, so showing butter proves that it went back to the first
    // row and did not keep its place.
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("Butter, salted"));
    button(details, "cmdLast")->click();
    EXPECT_EQ(shown(combo(details, 2)), QStringLiteral("apricots, dried"));
}

TEST_F(PlannerDetailsTest, StatusStripKeepsNextAndLastBesideTheStatusWithinTheWindow) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    auto* label = control<QLabel>(details, QStringLiteral("lblStatus"));
    auto* next = button(details, "cmdNext");
    auto* last = button(details, "cmdLast");
    const int outer = ui::toTwips(details->frameGeometry().width());
    // The label takes the frame's width less 1500 twips, which leaves room to its right for Next
    // and Last. The sum is done in twips and turned into pixels once, as the expected value here
    // is.
    EXPECT_EQ(label->width(), ui::twips(outer - 1500));
    EXPECT_GT(next->x(), label->geometry().right());
    // QRect::right() is the last pixel inside the rectangle, so right() + 1 is where a button that
    // just touches would begin. Last may start there or earlier, but must leave no gap.
    EXPECT_LE(last->x(), next->geometry().right() + 1); // side by side: they overlap by 5 twips
    // Checked against the inner width, which has no frame, so that the last button is not cut off.
    EXPECT_LE(last->geometry().right(), details->width());
}

TEST_F(PlannerDetailsTest, NavigationButtonsShowFourDistinctGlyphs) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    std::vector<QImage> images;
    for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"}) {
        auto* glyphButton = control<PictureButton>(details, QString::fromLatin1(name));
        EXPECT_TRUE(glyphButton->text().isEmpty());
        // The buttons carry a picture and no text, so the accessible name is what a screen reader
        // has to go by.
        EXPECT_FALSE(glyphButton->accessibleName().isEmpty());
        images.push_back(glyphButton->grab().toImage());
    }
    // Compares each pair once: four pictures give six comparisons.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << "glyphs " << i << " and " << j << " look the same";
}

} // namespace
