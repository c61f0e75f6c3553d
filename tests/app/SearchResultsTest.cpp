// A long result of the name search: the results window reads its rows as it shows them, in
// the order of the names, names that compare equal in the order of their codes, and a row
// read on goes to the planner as one of the first page does.
#include "ShellFixture.h"

#include "planner/AddFood.h"
#include "ui/DataGrid.h"

#include <QScrollBar>
#include <QTreeView>

namespace {

constexpr int Foods = 700; // the first page, a page read on, and more

// Food x (1 to 700) is "quince 001" to "quince 700", code 20000 + x, except that food 65
// is "QUINCE 064": equal to food 64's name, so the two compare equal across the end of the
// first page.
const char* const Quinces = R"sql(
INSERT INTO Food_nam (FD_C, FD_NM_E, FD_GRP_C)
WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 700)
SELECT 20000 + x, CASE x WHEN 65 THEN 'QUINCE 064' ELSE printf('quince %03d', x) END, 9 FROM n;
)sql";

QString quince(int x) {
    return x == 65 ? QStringLiteral("QUINCE 064")
                   : QStringLiteral("quince %1").arg(x, 3, 10, QLatin1Char('0'));
}

class SearchResultsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        testing_support::executeSql("nutridex.mde", Quinces);
    }
    ui::DataGrid* searched(const QString& text) {
        search(text);
        const auto windows = shownWindows(QStringLiteral("SearchResults"));
        return windows.size() == 1 ? control<ui::DataGrid>(windows.front(), "DBGrid1") : nullptr;
    }
    // The rows of the grid that differ from the quinces in their order, as "row: name".
    static std::string misplaced(const ui::DataGrid& grid) {
        std::string out;
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.cellText(row, 0) != quince(row + 1) ||
                grid.cellText(row, 1) != QStringLiteral("Fruits and Fruit Juices"))
                out += std::to_string(row) + ": " + grid.cellText(row, 0).toStdString() + "; ";
        return out;
    }
};

// "quince" goes through the name index; "q" has no run of three characters and walks the names.
TEST_F(SearchResultsTest, ReadsOnAsTheGridScrollsAndToTheEndOnCtrlEnd) {
    for (const QString& text : {QStringLiteral("quince"), QStringLiteral("q")}) {
        ui::DataGrid* grid = searched(text);
        ASSERT_NE(grid, nullptr) << text.toStdString();
        EXPECT_GT(grid->rowCount(), 0);
        EXPECT_LT(grid->rowCount(), 100) << "the first screen needs no more than a page";
        const int firstPage = grid->rowCount();

        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        EXPECT_GT(grid->rowCount(), firstPage) << text.toStdString();
        EXPECT_LT(grid->rowCount(), Foods);

        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(grid->rowCount(), Foods) << text.toStdString();
        EXPECT_EQ(grid->currentIndex().row(), Foods - 1);
        EXPECT_EQ(misplaced(*grid), "") << text.toStdString();
        closeWindow(grid->window());
    }
}

TEST_F(SearchResultsTest, PageDownPastTheRowsReadReadsOn) {
    ui::DataGrid* grid = searched(QStringLiteral("quince"));
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const int firstPage = grid->rowCount();
    for (int press = 0; press < 2 * firstPage && grid->currentIndex().row() < firstPage; ++press)
        QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_GE(grid->currentIndex().row(), firstPage);
    EXPECT_EQ(grid->cellText(grid->currentIndex().row(), 0), quince(grid->currentIndex().row() + 1));
    EXPECT_EQ(misplaced(*grid), "");
}

TEST_F(SearchResultsTest, ARowReadOnGoesToTheAddFoodWindow) {
    ui::DataGrid* grid = searched(QStringLiteral("quince"));
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    grid->setCurrentIndex(grid->model()->index(650, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    const auto windows = shownWindows(QStringLiteral("AddFood"));
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(control<QLineEdit>(windows.front(), "txtFind")->text(), QStringLiteral("quince 651"));
    EXPECT_EQ(control<QTreeView>(windows.front(), "lstMatches")->currentIndex().data().toString(),
              QStringLiteral("quince 651"));
}

} // namespace
