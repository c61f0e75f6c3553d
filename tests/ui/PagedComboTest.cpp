// A combo over a long list read a page at a time: it shows a page at first, and every way the
// user moves through it reaches every food, in the list's order.
#include "data/DataControl.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"
#include "ui/DataCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The 999 numbered foods and "Zest, lemon", as SetUp inserts them.
constexpr int Foods = 1000;

// The members are made in this order: the combo before the spy that watches it, and foods with a
// connection but no query yet. SetUp creates the database first and then gives foods its query.
class PagedComboTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    data::DataControl foods{data::settings::ListConnection};
    ui::DataCombo combo{QStringLiteral("FD_C"), QStringLiteral("FD_NM_E")};
    QSignalSpy picks{&combo, &ui::DataCombo::picked};

    void SetUp() override {
        testing_support::createSmallDatabase();
        // Group 20 has no foods in the small database: "Food 0001" to "Food 0999", then
        // "Zest, lemon".
        testing_support::executeSql(
            "nutridex.mde", "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 999) "
                            "INSERT INTO Food_nam SELECT 20000 + k, printf('Food %04d', k), 20 FROM n;"
                            "INSERT INTO Food_nam VALUES (21000, 'Zest, lemon', 20);");
        foods.setRecordSource(data::queries::foodsOfGroupInPages("20"));
        foods.refresh();
        combo.setListSource(&foods);
        combo.refresh();
        combo.resize(300, 24);
        combo.show();
    }

    // The name expected at a row counted from 0: row 0 is "Food 0001", row 998 "Food 0999" and row
    // 999 "Zest, lemon".
    static QString foodName(int row) {
        return row == Foods - 1 ? QStringLiteral("Zest, lemon")
                                : QStringLiteral("Food %1").arg(row + 1, 4, 10, QChar('0'));
    }
    QString current() const { return combo.columnText(combo.currentIndex(), 1); }
};

TEST_F(PagedComboTest, ShowsAPageAndMovingDownPicksEveryFoodInOrder) {
    EXPECT_GE(combo.count(), 20);
    // Fewer rows than foods shows that the rest has not been read yet.
    EXPECT_LT(combo.count(), Foods);
    EXPECT_EQ(combo.currentIndex(), -1);
    for (int row = 0; row < Foods; ++row) {
        // On the closed combo both keys move by one entry, so they take turns: Down for even rows,
        // Page Down for odd ones. The first press goes from no selection to row 0.
        QTest::keyClick(&combo, row % 2 ? Qt::Key_PageDown : Qt::Key_Down);
        ASSERT_EQ(current(), foodName(row));
    }
    EXPECT_EQ(combo.columnText(Foods - 1, 0), QStringLiteral("21000"));
    // At the last food the key changes nothing and signals nothing, so the picks still equal the
    // number of foods.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(current(), foodName(Foods - 1));
    EXPECT_EQ(picks.count(), Foods);
    EXPECT_EQ(combo.count(), Foods);
}

TEST_F(PagedComboTest, EndTypeAheadAndSearchReachFoodsNotReadYet) {
    QTest::keyClick(&combo, Qt::Key_End);
    EXPECT_EQ(current(), QStringLiteral("Zest, lemon"));
    EXPECT_EQ(picks.count(), 1);

    combo.refresh();
    // The "z" already finds the food and the "e" keeps it, so typing both adds a single pick.
    QTest::keyClicks(&combo, QStringLiteral("ze"));
    EXPECT_EQ(current(), QStringLiteral("Zest, lemon"));
    EXPECT_EQ(picks.count(), 2);

    combo.refresh();
    EXPECT_EQ(combo.search(1, QStringLiteral("Food 0900")), 899);
    EXPECT_EQ(combo.search(0, QStringLiteral("21000")), Foods - 1);
    combo.refresh();
    EXPECT_EQ(combo.findText(QStringLiteral("Zest, lemon")), Foods - 1);
    // The numbered names end at 0999, so this one does not exist, and the search has to go through
    // the whole list to say so.
    EXPECT_EQ(combo.search(1, QStringLiteral("Food 1000")), -1);
    EXPECT_EQ(combo.count(), Foods);
}

TEST_F(PagedComboTest, TheOpenListPagesDownToTheLastFoodAndEndGoesThere) {
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_End}) {
        SCOPED_TRACE(key == Qt::Key_End ? "End" : "Page Down");
        combo.refresh();
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        // The popup must be on screen before it is sent keys.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(list->model()->index(0, 0));
        // End goes there at once.
        for (int row = -1; row != list->currentIndex().row() && key == Qt::Key_PageDown;) {
            // Remembers the row before the key press; the loop ends when a press no longer moves
            // it, which is at the end of the list once no further page comes.
            row = list->currentIndex().row();
            QTest::keyClick(list, key);
        }
        if (key == Qt::Key_End)
            QTest::keyClick(list, key);
        EXPECT_EQ(list->currentIndex().row(), Foods - 1);
        // Return takes the current entry of the open list as the user's pick, once for each of the
        // two keys.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(current(), QStringLiteral("Zest, lemon"));
    }
    EXPECT_EQ(picks.count(), 2);
}

} // namespace
