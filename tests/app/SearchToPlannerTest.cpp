// From the main window's search to the planner: Enter in the search box runs the search, and a
// found food goes to the Add Food window by Enter, a double-click or the row's context menu.
#include "ShellFixture.h"

#include "app/SearchResults.h"
#include "planner/AddFood.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QLabel>
#include <QTreeView>

namespace {

class SearchToPlannerTest : public ShellFixture {
protected:
    // Null stands for no visible window of that name and for two or more alike, so a result that
    // is not null also shows that exactly one is open.
    static QWidget* shown(const char* name) {
        const auto windows = shownWindows(QString::fromLatin1(name));
        return windows.size() == 1 ? windows.front() : nullptr;
    }
    // Every planner row in one string, joined by blanks. One row of amount 2.0, CONV_C 1.0, food
    // 3001 and group 3 reads "2.0/1.0/3001/3", so a row too many shows up in the comparison as
    // well as a wrong value.
    static std::string planner() {
        return testing_support::queryText("nutridex.mde",
                                          "SELECT group_concat(Amount || '/' || CONV_C || '/' || "
                                          "FD_C || '/' || FD_GRP_C, ' ') FROM Planner");
    }
};

TEST_F(SearchToPlannerTest, EnterInTheSearchBoxRunsTheSearch) {
    auto* text = control<QLineEdit>(startup, "Text1");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Please enter a search item first."));
    EXPECT_EQ(shown("SearchResults"), nullptr);

    // The refusal left the box empty, so these keys make up its whole text.
    QTest::keyClicks(text, QStringLiteral("apple"));
    QTest::keyClick(text, Qt::Key_Return);
    QWidget* results = shown("SearchResults");
    ASSERT_NE(results, nullptr);
    const auto* grid = control<ui::DataGrid>(results, "DBGrid1");
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->cellText(1, 0), QStringLiteral("Babyfood, apple juice"));
}

TEST_F(SearchToPlannerTest, AFoundFoodGoesToTheAddFoodWindow) {
    enum class Way { DoubleClick, Enter, ContextMenu };
    // The passes share one main window and one database. Each has to empty the table first and
    // close both windows last, or the next would start from its leavings.
    for (const Way way : {Way::DoubleClick, Way::Enter, Way::ContextMenu}) {
        // Names the way in a failure message: 0 is the double-click, 1 Enter, 2 the context menu.
        const auto name = static_cast<int>(way);
        testing_support::executeSql("nutridex.mde", "DELETE FROM Planner;");
        search(QStringLiteral("apple"));
        QWidget* results = shown("SearchResults");
        ASSERT_NE(results, nullptr) << name;
        auto* grid = control<ui::DataGrid>(results, "DBGrid1");
        const QModelIndex babyfood = grid->model()->index(1, 0);
        if (way == Way::DoubleClick) {
            // visualRect() counts from the viewport's corner, so the clicks must go to the
            // viewport and not to the grid around it.
            const QPoint row = grid->visualRect(babyfood).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row);
        } else if (way == Way::Enter) {
            grid->setCurrentIndex(babyfood);
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            grid->setCurrentIndex(babyfood);
            // Under this policy Qt builds the context menu from the widget's own actions. The
            // policy and the action's place in actions() together show that the menu offers it,
            // and trigger() then stands for choosing it without a menu popping up.
            EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
            QAction* action = grid->findChild<QAction*>(QStringLiteral("mnuAddToPlanner"));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text(), QStringLiteral("Add to Planner..."));
            EXPECT_TRUE(grid->actions().contains(action));
            action->trigger();
        }
        QWidget* addFood = shown("AddFood");
        ASSERT_NE(addFood, nullptr) << name;
        EXPECT_FALSE(results->isEnabled());
        EXPECT_EQ(control<QLineEdit>(addFood, "txtFind")->text(), QStringLiteral("Babyfood, apple juice"));
        const auto* matches = control<QTreeView>(addFood, "lstMatches");
        EXPECT_EQ(matches->currentIndex().data().toString(), QStringLiteral("Babyfood, apple juice"));
        auto* amount = control<QLineEdit>(addFood, "txtAmount");
        QTest::keyClicks(amount, QStringLiteral("2"));
        QTest::keyClick(amount, Qt::Key_Return);
        EXPECT_EQ(planner(), "2.0/1.0/3001/3") << name;

        // Add Food closes first: the results window stays disabled until it has gone.
        ASSERT_TRUE(closeWindow(addFood));
        EXPECT_TRUE(results->isEnabled());
        ASSERT_TRUE(closeWindow(results));
    }
}

} // namespace
