// The Diary window: the open day's items by meal with subtotals, the day's totals, moving
// between days, the current meal, and removing and editing items as shown.
#include "planner/Diary.h"
#include "planner/DiaryCopy.h"
#include "planner/DiaryItemEditor.h"
#include "planner/DiaryRange.h"
#include "planner/PlannerResults.h"

#include "data/Connection.h"
#include "data/PlannerTotals.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::executeSql;
using testing_support::queryText;

// The fixture opens the Diary over a disabled opener on a freshly filled database. Tests change
// that database with plain SQL, as another program would, then read back what the window shows or
// what it stored.
class DiaryWindowTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the directory outlasts the dialogs script, the
    // opener and the diary pointer.
    testing_support::ScopedWorkDir dir;
    testing_support::ScriptedDialogs dialogs;
    QWidget opener;
    // Turns null once the window is deleted, which lets TearDown ask whether there is still
    // something to close.
    QPointer<Diary> diary;

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        testing_support::createSmallDatabase();
        // The order of these statements matters: an item goes to the meal that the 'Diary meal'
        // setting names when it is inserted. Butter (1001) therefore lands in meal 1, Breakfast,
        // and the salad and bananas in meal 2, Lunch. Deleting the setting last makes the window
        // start at its own default, Snacks.
        executeSql("nutridex.mde", "UPDATE Diary_open SET Day = '2026-12-14';"
                                   "INSERT INTO Setting VALUES ('Diary meal', 1);"
                                   "INSERT INTO Planner VALUES (1, 0.142, 1001, 1);"
                                   "UPDATE Setting SET Value = 2 WHERE Name = 'Diary meal';"
                                   "INSERT INTO Planner VALUES (2, 0.5, 1003, 11), (1, 1, 9003, 9);"
                                   "DELETE FROM Setting;");
        // Opened last, so that the window finds the locale, the open day and the items already in
        // place.
        diary = ui::Window::open<Diary>(&opener);
    }
    // Runs even when an ASSERT has ended a test early, so it first closes whichever dialogs that
    // test left open over the diary, then the diary itself.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<DiaryItemEditor*>(window) || qobject_cast<DiaryCopy*>(window) ||
                qobject_cast<DiaryRange*>(window) || qobject_cast<PlannerResults*>(window))
                window->close();
        if (diary)
            diary->close();
        // Deferred deletions normally wait for an event loop, and none runs here. Delivering them
        // by hand destroys closed windows while the opener and the working directory still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }
    QTableWidget* grid() const { return testing_support::control<QTableWidget>(diary, "grdItems"); }
    QPushButton* button(const char* name) const { return testing_support::control<QPushButton>(diary, name); }
    // Every row of the grid as "cell|cell|...".
    QStringList rows() const {
        QStringList lines;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            QStringList cells;
            // A cell without an item reads as empty text, so a line has one part per column. A
            // subtotal shows this as "|||", its unit and amount being empty.
            for (int c = 0; c < grid()->columnCount(); ++c)
                cells << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    // Row numbers count the subtotal rows too: with the data of SetUp, row 2 is Lunch's first
    // item, because Breakfast's item and subtotal take rows 0 and 1.
    void selectRow(int row) { grid()->selectRow(row); }
};

TEST_F(DiaryWindowTest, ShowsTheOpenDayByMealWithSubtotalsAndTheDaysTotals) {
    EXPECT_EQ(diary->windowTitle(), QStringLiteral("Diary"));
    EXPECT_FALSE(opener.isEnabled());
    EXPECT_EQ(testing_support::control<QDateEdit>(diary, "dtpDay")->date(), QDate(2026, 12, 14));
    // The fifth cell is amount x factor x 100: butter gives 1 x 0.142 x 100 = 14.2, the salad 2 x
    // 0.5 x 100 = 100. Meals without items still get their subtotal row.
    EXPECT_EQ(rows(), (QStringList{
                          "Breakfast|Butter, salted|1 tbsp|1|14.2|102",
                          "Breakfast|Subtotal of 1 item|||14.2|102",
                          "Lunch|Chef's salad|1 cup|2|100|112",
                          "Lunch|Bananas, raw||1|100|89",
                          "Lunch|Subtotal of 2 items|||200|201",
                          "Dinner|Subtotal of 0 items|||0|0",
                          "Snacks|Subtotal of 0 items|||0|0",
                      }));
    // The energy is 101.814 + 112 + 89 = 302.814, rounded to 303. Fat and carbohydrate show a
    // dash, not a zero.
    EXPECT_EQ(testing_support::control<QLabel>(diary, "lblTotals")->text().toStdString(),
              std::string("Day: energy 303 kcal, protein 11 g, fat - g, carbohydrate - g"));
    // Read at a glance; the exact figure is at hand.
    EXPECT_EQ(grid()->item(0, 5)->toolTip(),
              QStringLiteral("101.814").replace(u'.', QLocale().decimalPoint()));
    // Snacks, the meal at first: its subtotal row is selected, with nothing to edit.
    EXPECT_EQ(grid()->currentRow(), 6);
    EXPECT_FALSE(button("cmdEdit")->isEnabled());
    EXPECT_FALSE(button("cmdRemove")->isEnabled());
    EXPECT_TRUE(button("cmdResults")->isEnabled());
}

TEST_F(DiaryWindowTest, EveryColumnButTheFoodsShowsItsTextsWhole) {
    // As wide as the grid itself would make each column to fit its header and cells.
    const auto fitsEveryText = [&] {
        // Column 1, the food, is left out, as its texts may be cut short.
        for (int column : {0, 2, 3, 4, 5}) {
            // Taken before the grid resizes the column, since that call overwrites the width under
            // test. The width is restored afterwards so that the check leaves the grid as it found
            // it.
            const int width = grid()->columnWidth(column);
            grid()->resizeColumnToContents(column);
            EXPECT_GE(width, grid()->columnWidth(column)) << column;
            grid()->setColumnWidth(column, width);
        }
    };
    fitsEveryText();
    // Wider numbers, in plain and in bold, come with the next look at the day.
    const int amountWidth = grid()->columnWidth(3);
    // 123456.125 x 1.3 x 100 = 16049296.25, shown as 16049296. At 241 kcal per 100 g that is
    // 38678804 kcal, far wider than the numbers before.
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (123456.125, 1.3, 9002, 9);");
    // The window reads the database again when it is activated. Sending the event directly does
    // not depend on the desktop granting focus, and the new rows are there as soon as sendEvent
    // returns.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(diary, &activate);
    ASSERT_EQ(rows()[6], QStringLiteral("Snacks|apricots, dried|1 cup|123456.125|16049296|38678804"));
    EXPECT_GT(grid()->columnWidth(3), amountWidth);
    fitsEveryText();
}

TEST_F(DiaryWindowTest, TheSelectedRowsMealIsTheMealNewItemsTake) {
    selectRow(5); // Dinner's subtotal
    // The selection alone stores the meal, before any item is added; SetUp had left no such
    // setting.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT Value FROM Setting WHERE Name = 'Diary meal'"), "3");
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 1.3, 9002, 9);");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(diary, &activate);
    // The insert named no meal, so Dinner comes from the stored setting. The figures are 1.3 x 100
    // = 130 and 1.3 x 241 = 313.3, rounded.
    EXPECT_EQ(rows()[5], QStringLiteral("Dinner|apricots, dried|1 cup|1|130|313"));
    // The new item pushes the subtotal from row 5 to row 6, and the selection must follow the
    // row's meaning, not its number.
    EXPECT_EQ(grid()->currentRow(), 6) << "Dinner's subtotal stays selected";
}

TEST_F(DiaryWindowTest, NextAndPreviousDayMoveTheOpenDayAndBringItsItemsBack) {
    const QStringList monday = rows();
    QTest::mouseClick(button("cmdNextDay"), Qt::LeftButton);
    EXPECT_EQ(testing_support::control<QDateEdit>(diary, "dtpDay")->date(), QDate(2026, 12, 15));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT Day FROM Diary_open"), "2026-12-15");
    // Planner holds the items of the open day alone: the three of the 14th leave it with the move
    // and return with the move back.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "0");
    // Just the four meals' subtotals.
    EXPECT_EQ(rows().size(), 4);
    EXPECT_FALSE(button("cmdResults")->isEnabled());
    QTest::mouseClick(button("cmdPreviousDay"), Qt::LeftButton);
    EXPECT_EQ(rows(), monday);
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "3");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DiaryWindowTest, RemoveTakesTheSelectedItemAndSaysSoWhenItWasRemovedMeanwhile) {
    selectRow(2);
    QTest::mouseClick(button("cmdRemove"), Qt::LeftButton);
    // The bananas move up into the row that the salad has left.
    EXPECT_EQ(rows()[2], QStringLiteral("Lunch|Bananas, raw||1|100|89"));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "2");

    selectRow(0);
    // No activation follows, so the grid still shows the butter and the window learns of the loss
    // only when it tries to remove it.
    executeSql("nutridex.mde", "DELETE FROM Planner WHERE FD_C = 1001");
    QTest::mouseClick(button("cmdRemove"), Qt::LeftButton);
    // A count of one also shows that the first removal brought up no box.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("The item was removed meanwhile, by another program."));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Diary"));
    // After the message the grid is read afresh, so the stale row is gone.
    EXPECT_EQ(rows()[0], QStringLiteral("Breakfast|Subtotal of 0 items|||0|0"));
}

TEST_F(DiaryWindowTest, EditChangesAmountAndMealOfTheItem) {
    selectRow(2);
    QTest::mouseClick(button("cmdEdit"), Qt::LeftButton);
    DiaryItemEditor* editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<DiaryItemEditor*>(window))
            editor = found;
    ASSERT_TRUE(editor);
    // The editor blocks the diary as the diary blocks its opener.
    EXPECT_FALSE(diary->isEnabled());
    auto* amount = testing_support::control<QLineEdit>(editor, "txtAmount");
    // Text that is no number is refused with a message, and the editor stays open: the same field
    // is filled again below.
    amount->setText(QStringLiteral("x"));
    QTest::mouseClick(testing_support::control<QPushButton>(editor, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Please enter the amount as a number."));

    amount->setText(QLocale().toString(1.5));
    // The list counts from 0 and the stored meals from 1, so index 2 is Dinner and is saved as 3.
    testing_support::control<QComboBox>(editor, "cboMeal")->setCurrentIndex(2);
    QTest::mouseClick(testing_support::control<QPushButton>(editor, "cmdOK"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(diary->isEnabled());
    // Lunch keeps the bananas and its subtotal in rows 2 and 3, so Dinner starts at row 4. The
    // figures follow the amount: 1.5 x 0.5 x 100 = 75, and 112 x 0.75 = 84.
    EXPECT_EQ(rows()[4], QStringLiteral("Dinner|Chef's salad|1 cup|1.5|75|84"));
    // The meal is kept apart from the item, in Planner_meal, and is tied to it by the Planner
    // row's rowid.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT Amount || ' ' || Meal FROM Planner JOIN Planner_meal "
                                        "ON Id = Planner.rowid WHERE FD_C = 1003"),
              "1.5 3");
}

TEST_F(DiaryWindowTest, UndoBringsBackTheClearDeleteOfTheOverviewAndSaysWhatItUndid) {
    {
        // The inner block ends the connection's life before the window reads the database again.
        data::Connection connection("nutridex.mde");
        data::clearPlanner(connection);
    }
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(diary, &activate);
    EXPECT_EQ(rows().size(), 4);
    QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
    EXPECT_EQ(testing_support::control<QLabel>(diary, "lblStatus")->text(),
              QStringLiteral("Clear/Delete of December 14, 2026 undone: 3 items back."));
    // Three items and four subtotals.
    EXPECT_EQ(rows().size(), 7);
    EXPECT_EQ(rows()[0], QStringLiteral("Breakfast|Butter, salted|1 tbsp|1|14.2|102"));

    QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
    EXPECT_EQ(testing_support::control<QLabel>(diary, "lblStatus")->text(),
              QStringLiteral("There is nothing to undo."));
    // Only the second click beeps: the first had something to undo.
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(rows().size(), 7);
}

TEST_F(DiaryWindowTest, CopyPutsAMealOnAnotherDayAndSaysHowManyItems) {
    QTest::mouseClick(button("cmdCopy"), Qt::LeftButton);
    DiaryCopy* copy = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<DiaryCopy*>(window))
            copy = found;
    ASSERT_TRUE(copy);
    // The day after the open one is proposed.
    EXPECT_EQ(testing_support::control<QDateEdit>(copy, "dtpTo")->date(), QDate(2026, 12, 15));
    // Here one entry stands ahead of the meals, so index 2 is Lunch, while in the item editor it
    // is Dinner.
    testing_support::control<QComboBox>(copy, "cboWhat")->setCurrentIndex(2); // Lunch
    QTest::mouseClick(testing_support::control<QPushButton>(copy, "cmdOK"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("2 items copied to Tuesday, December 15, 2026."));
    // The 15th is not the open day, so its items are looked up in Diary_item. Sorting by Position
    // also checks that the salad stays ahead of the bananas.
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(Meal || ' ' || FD_C, ', ') FROM "
                        "(SELECT * FROM Diary_item WHERE Day = '2026-12-15' ORDER BY Position)"),
              "2 1003, 2 9003");
    EXPECT_TRUE(diary->isEnabled());
    EXPECT_EQ(rows().size(), 7); // the day shown is as it was
}

// Returns the first visible top-level window of the class, or null. The visibility test passes
// over windows that are closed but not yet deleted.
template <class W> W* openWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

TEST_F(DiaryWindowTest, RangeOpensTheTotalsOfTheAveragePerDayOfItsDaysWithItems) {
    // Written straight to Diary_item because the 16th is not the open day. Two portions of butter
    // give 2 x 101.814 = 203.628 kcal.
    executeSql("nutridex.mde", "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
                               "VALUES ('2026-12-16', 1, 1, 2, 0.142, 1001, 1)");
    QTest::mouseClick(button("cmdRange"), Qt::LeftButton);
    DiaryRange* range = openWindow<DiaryRange>();
    ASSERT_TRUE(range);
    auto* first = testing_support::control<QDateEdit>(range, "dtpFirst");
    auto* last = testing_support::control<QDateEdit>(range, "dtpLast");
    // A week up to the day shown.
    EXPECT_EQ(first->date(), QDate(2026, 12, 8));
    EXPECT_EQ(last->date(), QDate(2026, 12, 14));
    auto* ok = testing_support::control<QPushButton>(range, "cmdOK");

    // Refused, the dialog left open: a range the wrong way round, and one without items.
    first->setDate(QDate(2026, 12, 15));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("The last day must not be before the first."));
    // First and last are now both the 15th: a valid range of one day, refused because that day is
    // empty.
    last->setDate(QDate(2026, 12, 15));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No day of December 15, 2026 holds items."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Exclamation);
    // The steps below go on using the dialog's fields, so the test must stop here if a refusal
    // closed it.
    ASSERT_TRUE(range->isVisible());

    first->setDate(QDate(2026, 12, 14));
    last->setDate(QDate(2026, 12, 16));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(openWindow<DiaryRange>());
    PlannerResults* results = openWindow<PlannerResults>();
    ASSERT_TRUE(results);
    // The range dialog is gone, but the results now stand over the diary and keep it disabled.
    EXPECT_FALSE(diary->isEnabled());
    // The range spans three days. The empty 15th is named but left out of the divisor, which is 2.
    EXPECT_EQ(testing_support::control<QLabel>(results, "Title")->text(),
              QStringLiteral("Average of 2 days, December 14-16, 2026\n1 day without items is not counted."));
    // The open day's 302.814 kcal and the 16th's 203.628, over two days.
    auto* totals = testing_support::control<ui::DataGrid>(results, "DataGrid1");
    QStringList energy;
    // Collecting each match, not just the first, makes the comparison below fail if Energy were
    // listed twice. The value is (302.814 + 203.628) / 2 = 253.221.
    for (int row = 0; row < totals->model()->rowCount(); ++row)
        if (totals->model()->index(row, 0).data().toString() == QStringLiteral("Energy"))
            energy << totals->model()->index(row, 1).data().toString();
    EXPECT_EQ(energy, QStringList{QStringLiteral("253.221").replace(u'.', QLocale().decimalPoint())});
}

TEST_F(DiaryWindowTest, TheCalendarMarksTheDaysThatHoldItemsOnceItDropsDown) {
    executeSql("nutridex.mde", "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
                               "VALUES ('2026-12-16', 1, 1, 2, 0.142, 1001, 1)");
    QCalendarWidget* calendar = testing_support::control<QDateEdit>(diary, "dtpDay")->calendarWidget();
    // Showing the popup stands in for a click on the date field's arrow; the marks are due once it
    // drops down.
    calendar->window()->show();
    const auto marked = [&](int day) {
        return calendar->dateTextFormat(QDate(2026, 12, day)).fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(marked(14)); // the open day
    EXPECT_FALSE(marked(15));
    EXPECT_TRUE(marked(16));
    calendar->window()->hide();

    // Moved away, the open day's items are marked under their day as the diary's others.
    QTest::mouseClick(button("cmdNextDay"), Qt::LeftButton);
    EXPECT_TRUE(marked(14));
    // The 15th is the open day now, yet stays plain: a day is marked for its items, not for being
    // open.
    EXPECT_FALSE(marked(15));
}

} // namespace
