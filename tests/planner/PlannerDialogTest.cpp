/*
 * Tests the planner's overview window: its count of items, its three buttons, and the way it hands
 * control on. While the overview is open the main window is disabled, and while the editor or the
 * results are open the overview is disabled in turn. Closing a window must free the one before it,
 * even when something failed on the way. The tests change or remove the database between these
 * steps and then check the reported error, the count and which windows are enabled.
 */
#include "PlannerDetailsFixture.h"

#include "data/Error.h"
#include "planner/PlannerResults.h"

#include <filesystem>

namespace {

using planner_test::PlannerWindowTest;

class PlannerDialogTest : public PlannerWindowTest {};

TEST_F(PlannerDialogTest, EmptyPlannerShowsNoItemsAndOffersOnlyAddEdit) {
    createPlanner();
    openOverview();
    EXPECT_EQ(overview->windowTitle(), QStringLiteral("Add/Edit"));
    EXPECT_EQ(text(overview, "Label1"), QStringLiteral("Meal Planner"));
    EXPECT_EQ(
        text(overview, "Label2"),
        QStringLiteral("The meal planner is a simple table to quickly calculate overall nutrient values  of "
                       "a list of items. Data is not saved as a specific record, therefore previous "
                       "calculations need to be cleared or overwritten."));
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 0"));
    EXPECT_EQ(button(overview, "cmdButton_0")->text(), QStringLiteral("&Add/Edit"));
    EXPECT_EQ(button(overview, "cmdButton_1")->text(), QStringLiteral("&Clear/Delete"));
    EXPECT_EQ(button(overview, "cmdButton_2")->text(), QStringLiteral("&View Results"));
    EXPECT_TRUE(button(overview, "cmdButton_0")->isEnabled());
    // Clear and View Results have nothing to work on in an empty list, so only Add/Edit is
    // offered.
    EXPECT_FALSE(button(overview, "cmdButton_1")->isEnabled());
    EXPECT_FALSE(button(overview, "cmdButton_2")->isEnabled());
    EXPECT_FALSE(startup->isEnabled());

    overview->close();
    processDeletes();
    // Closing also deletes the window; the main window must be usable again afterwards.
    EXPECT_TRUE(overview.isNull());
    EXPECT_TRUE(startup->isEnabled());
}

TEST_F(PlannerDialogTest, ClearDeleteRemovesEveryRowWithoutAsking) {
    createPlanner(planner_test::ThreeRows);
    openOverview();
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 3"));
    EXPECT_TRUE(button(overview, "cmdButton_1")->isEnabled());
    EXPECT_TRUE(button(overview, "cmdButton_2")->isEnabled());

    button(overview, "cmdButton_1")->click();
    // No box at all: neither a question before the rows go nor a message after.
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "0");
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 0"));
    EXPECT_FALSE(button(overview, "cmdButton_1")->isEnabled());
    EXPECT_FALSE(button(overview, "cmdButton_2")->isEnabled());
}

TEST_F(PlannerDialogTest, ClearDeleteThatFailsLeavesTheWholeList) {
    createPlanner(planner_test::ThreeRows);
    // The store refuses to let the second row go.
    testing_support::executeSql("nutridex.mde",
                                "CREATE TRIGGER refuse BEFORE DELETE ON Planner "
                                "WHEN OLD.rowid = 2 BEGIN SELECT RAISE(ABORT, 'row 2 stays'); END;");
    // Rows and totals are taken after the trigger is in place and before the click, for comparison
    // once the clearing has failed.
    const std::string rows = plannerRows();
    const std::string totals = stored("SELECT group_concat(NT_C || '=' || Value, ' ') FROM Planner_total");
    openOverview();

    button(overview, "cmdButton_1")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, QStringLiteral("Meal Planner"));
    // The message given to RAISE in the trigger reaches the user unchanged.
    EXPECT_EQ(dialogs.boxes()[0].text, QStringLiteral("row 2 stays"));
    // Row 1 may be deleted before row 2 is refused, so the clearing has to work as a whole: a
    // failure on one row must bring back those already gone.
    EXPECT_EQ(plannerRows(), rows);
    EXPECT_EQ(stored("SELECT group_concat(NT_C || '=' || Value, ' ') FROM Planner_total"), totals);
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 3"));
    EXPECT_TRUE(button(overview, "cmdButton_1")->isEnabled());
}

TEST_F(PlannerDialogTest, ViewResultsOpensTheTotalsWhileTheOverviewWaits) {
    createPlanner(planner_test::ThreeRows);
    openOverview();
    button(overview, "cmdButton_2")->click();
    QPointer<PlannerResults> results;
    // The results open as a top-level window of their own, so they are looked for among the
    // application's windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<PlannerResults*>(window))
            results = found;
    ASSERT_FALSE(results.isNull());
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_FALSE(overview->isEnabled());
    results->close();
    processDeletes();
    EXPECT_TRUE(overview->isEnabled());
}

// The count is not held in 16 bits: a list past 32,767 rows shows its true size.
TEST_F(PlannerDialogTest, CountPast32767RowsIsExact) {
    // The recursive query counts from 1 to 40000 and stores the same portion for each number. As a
    // signed 16-bit value, 40000 would come out as -25536.
    createPlanner("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                  "INSERT INTO Planner SELECT 1, 0.142, 1001, 1 FROM n;");
    openOverview();
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 40000"));
    EXPECT_TRUE(button(overview, "cmdButton_1")->isEnabled());
}

TEST_F(PlannerDialogTest, MissingDatabaseFailsTheLoadAndFreesTheMainWindow) {
    try {
        // No planner was created in this test, so there is no database file to open and the load
        // has to throw.
        openOverview();
        ADD_FAILURE() << "the overview opened without a database";
    } catch (const data::Error& error) {
        // The error must name the file, so that the user can tell which one could not be opened.
        EXPECT_NE(std::string(error.what()).find("nutridex.mde"), std::string::npos) << error.what();
    }
    processDeletes();
    EXPECT_TRUE(overview.isNull());
    // A window that failed while loading must not stay behind, hidden or shown.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 1); // only the stand-in main window
    EXPECT_TRUE(startup->isEnabled());
}

TEST_F(PlannerDialogTest, EditorThatCannotOpenTheDatabaseIsReportedAndTheOverviewStaysUsable) {
    createPlanner(planner_test::ThreeRows);
    openOverview();
    // The overview has already read its count, so the missing file is first noticed when the
    // editor tries to open it.
    std::filesystem::remove("nutridex.mde");
    button(overview, "cmdButton_0")->click();
    EXPECT_EQ(editor(), nullptr);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Meal Planner"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("nutridex.mde")))
        << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.beeps(), 1);
    // The overview must not stay locked waiting for an editor that never opened.
    EXPECT_TRUE(overview->isEnabled());
    EXPECT_TRUE(overview->close());
}

TEST_F(PlannerDialogTest, ClosingTheEditorRecountsTheOverview) {
    createPlanner();
    openOverview();
    PlannerDetails* details = openEditor();
    EXPECT_FALSE(overview->isEnabled());
    // Stored while the editor is open, so the overview can only learn of the row by counting again
    // when the editor closes.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 1.82, 9001, 9)");
    button(details, "cmdClose")->click();
    processDeletes();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(overview->isEnabled());
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 1"));
    EXPECT_TRUE(button(overview, "cmdButton_1")->isEnabled());
    EXPECT_TRUE(button(overview, "cmdButton_2")->isEnabled());
}

TEST_F(PlannerDialogTest, RecountFailingAsTheEditorClosesIsReportedAndTheOverviewIsFreed) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    // With the table gone, the recount that follows the editor's closing has to fail.
    testing_support::executeSql("nutridex.mde", "DROP TABLE Planner");
    details->close();
    processDeletes();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(overview->isEnabled());
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Meal Planner"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("Planner"))) << dialogs.last().text.toStdString();
    // A failed recount leaves the last known number in place and does not show 0 or an empty
    // label.
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 3"));
}

} // namespace
