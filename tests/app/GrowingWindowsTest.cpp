// The windows whose job is a grid can grow: the grid takes the room, its name columns first,
// and each opens again at the size the user left it at, which the database keeps. The others
// keep their fixed size.
#include "ShellFixture.h"

#include "app/About.h"
#include "planner/DailyIntake.h"
#include "planner/PlannerDialog.h"
#include "planner/PlannerResults.h"
#include "reference/Reference.h"
#include "reference/Results.h"
#include "support/TestDatabase.h"
#include "ui/DataGrid.h"
#include "ui/Layout.h"

#include <QHeaderView>

#include <functional>
#include <string>

namespace {

// A row of the table the size test runs over: the name open() takes, the object name of the
// window's grid, and the first size in twips, which the test turns into pixels with ui::twips().
struct Growing {
    const char* name;
    const char* grid;
    QSize twips; // the client area it first opens at
};

class GrowingWindowsTest : public ShellFixture {
protected:
    // Opens a window by its table name, over the main window. A name that matches none of the
    // three tests falls through to DailyIntake, so a new row in Windows needs a branch of its own
    // here.
    QWidget* open(const std::string& name) {
        if (name == "SearchResults") {
            // This window comes out of a search in the main window, and null is returned unless
            // exactly one is shown, which the callers' ASSERT_TRUE then reports.
            search(QStringLiteral("e"));
            const auto windows = shownWindows(QStringLiteral("SearchResults"));
            return windows.size() == 1 ? windows.front() : nullptr;
        }
        if (name == "Results")
            return ui::Window::open<Results>(startup.data());
        if (name == "PlannerResults")
            return ui::Window::open<PlannerResults>(startup.data());
        return ui::Window::open<DailyIntake>(startup.data());
    }
};

const Growing Windows[] = {
    {"SearchResults", "DBGrid1", {6495, 4995}},
    {"Results", "DataGrid1", {7920, 5490}},
    {"PlannerResults", "DataGrid1", {7860, 5370}},
    {"DailyIntake", "DataGrid1", {10200, 9660}},
};

TEST_F(GrowingWindowsTest, AGridWindowGrowsWithItsGridAndOpensAgainAtTheSizeItWasLeftAt) {
    for (const Growing& w : Windows) {
        QWidget* window = open(w.name);
        ASSERT_TRUE(window) << w.name;
        const QSize first(ui::twips(w.twips.width()), ui::twips(w.twips.height()));
        EXPECT_EQ(window->size(), first) << w.name;
        // The first size is also the least one, while the maximum lies above it: the window can
        // grow but not shrink below its design.
        EXPECT_EQ(window->minimumSize(), first) << w.name;
        EXPECT_GT(window->maximumWidth(), first.width()) << w.name;
        auto* grid = control<ui::DataGrid>(window, w.grid);
        const QSize gridFirst = grid->size();

        // Within the test screen; a laid-out note may take fewer lines when wider.
        const QSize grown = first + QSize(60, 40);
        window->resize(grown);
        // Lets the layout settle before the grid is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->width(), gridFirst.width() + 60) << w.name;
        EXPECT_GE(grid->height(), gridFirst.height() + 40) << w.name;
        const QSize gridGrown = grid->size();
        // The size is looked up after the close, under the window's name with " size" added, such
        // as 'Results size'. One row is expected for each window.
        closeWindow(window);
        EXPECT_EQ(testing_support::queryText("nutridex.mde", "SELECT count(*) FROM Setting WHERE Name = '" +
                                                                 std::string(w.name) + " size'"),
                  "1")
            << w.name;

        // A second window of the same kind has to come up at the grown size by itself, with its
        // grid laid out to match.
        window = open(w.name);
        ASSERT_TRUE(window) << w.name;
        EXPECT_EQ(window->size(), grown) << w.name;
        EXPECT_EQ(control<ui::DataGrid>(window, w.grid)->size(), gridGrown) << w.name;
        closeWindow(window);
    }
}

TEST_F(GrowingWindowsTest, AWindowLeftAtItsSizeKeepsNothingAndAKeptSizeBelowTheLeastIsRaised) {
    QWidget* totals = open("PlannerResults");
    ASSERT_TRUE(totals);
    closeWindow(totals);
    EXPECT_EQ(testing_support::queryText("nutridex.mde", "SELECT count(*) FROM Setting"), "0");

    // The first value reads as a size but is far too small, the second is no size at all. Both
    // windows must still open at their minimum size.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Setting VALUES ('PlannerResults size', '15 15'),"
                                                "('Results size', 'wide and high');");
    for (const char* name : {"PlannerResults", "Results"}) {
        QWidget* window = open(name);
        ASSERT_TRUE(window) << name;
        EXPECT_EQ(window->size(), window->minimumSize()) << name;
        closeWindow(window);
    }
}

TEST_F(GrowingWindowsTest, TheNameColumnTakesTheRoomAWindowGrowsBy) {
    testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 1, 1001, 1);");
    QWidget* totals = open("PlannerResults");
    ASSERT_TRUE(totals);
    auto* header = control<ui::DataGrid>(totals, "DataGrid1")->horizontalHeader();
    const int name = header->sectionSize(0);
    const int value = header->sectionSize(1);
    const int unit = header->sectionSize(2);
    // Only the width changes. A name column of 200 pixels would become 500, while the value and
    // unit columns stay as measured before.
    totals->resize(totals->size() + QSize(300, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(0), name + 300);
    EXPECT_EQ(header->sectionSize(1), value);
    EXPECT_EQ(header->sectionSize(2), unit);
}

TEST_F(GrowingWindowsTest, TheOtherWindowsKeepTheirFixedSize) {
    // Functions rather than windows, so that each one opens when its turn comes, after the one
    // before it has been closed.
    const std::function<QWidget*()> others[] = {
        [&] { return startup.data(); },
        [&] { return ui::Window::open<About>(startup.data()); },
        [&] { return ui::Window::open<Reference>(startup.data()); },
        [&] { return ui::Window::open<PlannerDialog>(startup.data()); },
    };
    for (const auto& openOne : others) {
        QWidget* window = openOne();
        ASSERT_TRUE(window);
        // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << window->objectName().toStdString();
        // The main window is the parent the later cases open over, so it stays open.
        if (window != startup)
            closeWindow(window);
    }
}

} // namespace
