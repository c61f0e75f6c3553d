/*
 * Binds the combo, list and grid widgets to query results from a small database and compares what
 * they show, select and signal with what the rows hold. Each test makes a data::DataControl over a
 * query, refreshes it so that it has rows, hands it to a widget and reads the widget back through
 * cell texts, column widths, tooltips or signals. Tests that measure widths or tooltips show the
 * widget and call settle() first, because geometry is not final until the layout events have run.
 * The default locale is process-wide, so the tests that switch it to German set it back to C at
 * their end.
 */
#include "data/DataControl.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"
#include "ui/DataList.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <stdexcept>

// GoogleTest finds this overload by argument-dependent lookup when it prints a failed comparison.
// QString lives in the global namespace, so the function has to stand there too, outside the
// unnamed namespace below.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Far too wide for the 260 to 300 pixel widgets that show it, so it has to be elided there. The
// tests paste it into SQL string literals, so it must not contain a single quote.
const QString LongName = QStringLiteral(
    "Apple juice, frozen concentrate, unsweetened, diluted with 3 volume water, with added ascorbic acid");

// What the user sees when the pointer rests at a point of a widget: the tooltip's text,
// or nothing.
QString toolTipAt(QWidget* widget, const QPoint& point) {
    QToolTip::hideText(); // hides after a moment
    // A tooltip still up from an earlier probe would be taken for the answer to this one, so the
    // helper waits until none is visible.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    // The event carries the point twice, in the widget's own coordinates and on the screen. Item
    // views handle tooltips through their viewport, so for a grid the caller passes the viewport
    // and a point within it.
    QHelpEvent event(QEvent::ToolTip, point, widget->mapToGlobal(point));
    // sendEvent returns after the widget has handled the event, so the tooltip's state can be read
    // straight away.
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Lets the grid lay itself out, scroll bars and all, as the event loop does.
void settle() {
    // Handling one batch of events can post more: a scroll bar that appears narrows the viewport,
    // which resizes the columns again. One pass could therefore leave the widths half settled.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class DataControlsTest : public ::testing::Test {
protected:
    // A member rather than a local of SetUp, so it is there before the database is made and lasts
    // until the test body has finished.
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }
};

// Column 0 of the combo is the code field and column 1 the name field, in the order of the
// constructor's arguments. Filling the combo leaves nothing selected: index -1 and an empty text.
TEST_F(DataControlsTest, ComboListsNamesKeepsCodesAndSignalsUserPicksOnly) {
    data::DataControl categories(data::settings::ListConnection, "select * from Categories");
    categories.refresh();
    ui::DataCombo combo(QStringLiteral("FD_GRP_C"), QStringLiteral("Group"));
    QSignalSpy picks(&combo, &ui::DataCombo::picked);
    combo.setListSource(&categories);
    combo.refresh();
    EXPECT_EQ(combo.count(), 6);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QString());

    // search() gives the row whose text in the given column matches, or -1, and selectEntry()
    // takes that row. The pair selects by code, whatever place the entry has in the list.
    combo.selectEntry(combo.search(0, QStringLiteral("9")));
    EXPECT_EQ(combo.itemText(combo.currentIndex()), QStringLiteral("Fruits and Fruit Juices"));
    // The current column decides what currentText() returns: with 0 it is the code "9", with 1 the
    // name. The item text checked just above is the name.
    combo.setCurrentColumn(0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("9"));
    combo.refresh();
    // Selecting from code, changing the column and refreshing have all happened by now, and none
    // of them may count as a pick.
    EXPECT_EQ(picks.count(), 0);

    // A key press is a user's move, so it signals once. Column 0 is still current, which is why
    // the text is first the code "3" and turns into the name after the switch to column 1.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("3"));
    combo.setCurrentColumn(1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Baby Foods"));
    combo.clearDisplay();
    EXPECT_EQ(combo.currentText(), QString());
    EXPECT_EQ(combo.search(0, QStringLiteral("99")), -1);
}

// The query returns Amount before CONV_FAC, yet column 0 of the combo is the factor: the columns
// follow the field names given to the constructor, not their order in the result. The factor has
// to come back as the text "0.3333333", with no further digits and no rounding.
TEST_F(DataControlsTest, PortionComboCodeIsTheFactorText) {
    data::DataControl portions(
        data::settings::ListConnection,
        "SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC FROM Conv_fac INNER JOIN "
        "Measure ON Conv_fac.MSR_C = Measure.MSR_C WHERE Conv_fac.FD_C = 9001 "
        "ORDER BY Measure.MSR_MN_E;");
    portions.refresh();
    ui::DataCombo combo(QStringLiteral("CONV_FAC"), QStringLiteral("Amount"));
    combo.setListSource(&portions);
    combo.refresh();
    EXPECT_EQ(combo.columnText(0, 0), QStringLiteral("0.3333333"));
    EXPECT_EQ(combo.columnText(0, 1), QStringLiteral("0.5 cup, chopped"));
}

// NextSel() hands out the selected rows one by one and gives -1 when none is left. ColList() takes
// no arguments: it returns the text at the row and column set beforehand, so setRow() and setCol()
// must come first.
TEST_F(DataControlsTest, ListWalksEachSelectedRowOnce) {
    data::DataControl nutrients(data::settings::ListConnection, "select * from Nutrients");
    nutrients.refresh();
    ui::DataList list(QStringLiteral("NT_C"), QStringLiteral("NT_NM_E"));
    list.setListSource(&nutrients);
    list.refresh();
    ASSERT_EQ(list.count(), 6);
    list.item(4)->setSelected(true);
    list.item(1)->setSelected(true);
    ASSERT_EQ(list.SelCount(), 2);
    QStringList codes;
    for (int i = 0; i < 2; ++i) {
        list.setCol(0);
        list.setRow(list.NextSel());
        codes << list.ColList();
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("208"), QStringLiteral("318")}));
    // Both selected rows have been handed out in the loop, so a third call finds none.
    EXPECT_EQ(list.NextSel(), -1);
    list.deselectAll();
    EXPECT_EQ(list.SelCount(), 0);
}

TEST_F(DataControlsTest, GridBindsColumnsByNameWithHeadersAndLocaleNumbers) {
    // Set before the grid is made, so that its numbers are written with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The fields come in the opposite order to the grid's columns, and Food is an alias. Binding
    // by position would put the value under the Food header.
    data::DataControl source(data::settings::ListConnection,
                             "SELECT NT_VALUE, FD_C AS Food FROM Nutr_amt WHERE FD_C = 4001 ORDER BY NT_C");
    source.refresh();
    ui::DataGrid grid;
    grid.setColumns({{QStringLiteral("Food"), QStringLiteral("Food"), 600},
                     {QStringLiteral("NT_VALUE"), QStringLiteral("Value"), 1005}});
    grid.setDataSource(&source);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(0, 0), QStringLiteral("4001"));
    EXPECT_EQ(grid.cellText(0, 1), QStringLiteral("0"));
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("884"));
    // An empty cell and a zero stay apart: row 0 shows "0", this one shows nothing.
    EXPECT_EQ(grid.cellText(2, 1), QString());

    // The general number form: up to 15 significant digits, no trailing zeros, no grouping.
    source.setRecordSource("SELECT 0.135 AS NT_VALUE, 1 AS Food UNION ALL SELECT 189.28, 2 UNION ALL "
                           "SELECT 1.0 / 3, 3 UNION ALL SELECT 1234567.5, 4 UNION ALL SELECT 0.1 + 0.2, 5 "
                           "UNION ALL SELECT -2.5e-20, 6");
    // The source has to run its new query before the grid takes up the rows. The grid's columns
    // stay as they were and bind by name to the new result.
    source.refresh();
    grid.refresh();
    QStringList values;
    for (int row = 0; row < grid.rowCount(); ++row)
        values << grid.cellText(row, 1);
    // A third is cut to fifteen digits. The sum 0.1 + 0.2 is 0.30000000000000004 as a double,
    // which rounds to 0,3 at fifteen digits. The tiny negative number takes the exponent form,
    // also with a comma.
    EXPECT_EQ(values, (QStringList{QStringLiteral("0,135"), QStringLiteral("189,28"),
                                   QStringLiteral("0,333333333333333"), QStringLiteral("1234567,5"),
                                   QStringLiteral("0,3"), QStringLiteral("-2,5E-20")}));
    QLocale::setDefault(QLocale::c());
}

// Readable numbers are rounded to three significant digits, but digits before the decimal comma
// are kept, and the full value moves into the tooltip.
TEST_F(DataControlsTest, GridOfReadableNumbersShowsThreeDigitsAndTheExactValueAsTooltip) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    data::DataControl source(
        data::settings::ListConnection,
        "SELECT 'Iron' AS Name, 12.7628 AS Value UNION ALL SELECT 'Fat', 30.734875 "
        "UNION ALL SELECT 'Fluoride', 0.008644 UNION ALL SELECT 'Sodium', 1752.16 "
        "UNION ALL SELECT 'Zinc', 999.6 UNION ALL SELECT 'Ash', 2.5 UNION ALL SELECT 'Beta', 0.0 "
        "UNION ALL SELECT 'Loss', -0.00041234 UNION ALL SELECT 'Count', 8 "
        "UNION ALL SELECT 'None', NULL");
    source.refresh();
    ui::DataGrid grid;
    grid.setColumns({{QStringLiteral("Name"), QStringLiteral("Nutrient"), 1500},
                     {QStringLiteral("Value"), QStringLiteral("Value"), 0}});
    grid.setDataSource(&source);
    grid.setReadableNumbers(true);
    grid.resize(300, 260);
    grid.show();
    settle();
    QStringList values;
    for (int row = 0; row < grid.rowCount(); ++row)
        values << grid.cellText(row, 1);
    // 12.7628 rounds to 12,8 and 0.008644 to 0,00864, since leading zeros do not count as
    // significant. 1752.16 keeps its four whole digits instead of becoming 1750, and 999.6 rounds
    // up to 1000. NULL shows as an empty cell, not as 0.
    EXPECT_EQ(values, (QStringList{QStringLiteral("12,8"), QStringLiteral("30,7"), QStringLiteral("0,00864"),
                                   QStringLiteral("1752"), QStringLiteral("1000"), QStringLiteral("2,5"),
                                   QStringLiteral("0"), QStringLiteral("-0,000412"), QStringLiteral("8"),
                                   QString()}));
    // visualRect() depends on the laid-out columns and rows, so this works after show() and
    // settle().
    const auto cellCentre = [&](int row) {
        return grid.visualRect(grid.model()->index(row, 1)).center();
    };
    // The tooltip uses the same locale as the cell, hence the comma in 12,7628.
    EXPECT_EQ(toolTipAt(grid.viewport(), cellCentre(0)), QStringLiteral("12,7628"));
    EXPECT_EQ(toolTipAt(grid.viewport(), cellCentre(8)), QString()); // a whole number is exact
    QLocale::setDefault(QLocale::c());
}

// A result's columns with the layout's widths; rows without one of their fields show no row
// at all, rather than a blank column, until rows with every field come.
TEST_F(DataControlsTest, GridTakesAResultsColumnsAndRefusesRowsWithoutTheirFields) {
    const data::Columns columns = {{"Nutrient", "Nutrient"},
                                   {"Value", "Value", data::Column::Kind::Number},
                                   {"UNIT", "UNIT", data::Column::Kind::Unit, "Unit"}};
    ui::DataGrid grid;
    // A width for a field that is not among the columns is refused. Leaving a column out of the
    // widths is allowed, as the next call does with Value and UNIT.
    EXPECT_THROW(grid.setColumns(columns, {{"NT_NM_E", 5400}}), std::invalid_argument);
    grid.setColumns(columns, {{"Nutrient", 5400}});
    QStringList headers;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        headers << grid.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Nutrient", "Value", "UNIT"}));

    // This result has no UNIT field, so binding throws and the grid stays without rows.
    data::DataControl source(data::settings::ListConnection, "SELECT 'Protein' AS Nutrient, 1.5 AS Value");
    source.refresh();
    EXPECT_THROW(grid.setDataSource(&source), data::Error);
    EXPECT_EQ(grid.rowCount(), 0);
    source.setRecordSource("SELECT 'Protein' AS Nutrient, NULL AS Value, 'g' AS UNIT");
    source.refresh();
    // The grid kept the source although setDataSource() threw: a refresh is enough to take the
    // rows once they have all three fields.
    grid.refresh();
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cellText(0, 2), QStringLiteral("g"));
    // A number column stands right even where it is empty.
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
}

// Width is shared so that values and units are never cut while the name column gives way. The
// columns together fill the viewport exactly, so no horizontal scroll bar is needed.
TEST_F(DataControlsTest, GridFillsItsWidthShowsValuesWholeAndElidesLongNamesWithATooltip) {
    // A long name, wide values, and with more rows the vertical scroll bar.
    for (const int rows : {2, 60}) {
        SCOPED_TRACE(rows);
        // The recursive query counts i from 0 to rows - 1. Row 0 has the long name and the others
        // "Ash". The value grows by a million per row, so the last one is the widest: 1234289.0625
        // for 2 rows, 59234289.0625 for 60.
        data::DataControl source(
            data::settings::ListConnection,
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
                std::to_string(rows) + ") SELECT CASE i WHEN 0 THEN '" + LongName.toStdString() +
                "' ELSE 'Ash' END AS Name, 234289.0625 + i * 1000000 AS Value, 'kcal' AS UNIT FROM n");
        source.refresh();
        ui::DataGrid grid;
        grid.setColumns({{QStringLiteral("Name"), QStringLiteral("Nutrient"), 5400},
                         {QStringLiteral("Value"), QStringLiteral("Value"), 0},
                         {QStringLiteral("UNIT"), QStringLiteral("UNIT"), 0}});
        grid.setDataSource(&source);
        grid.resize(300, 200);
        grid.show();
        settle();
        ASSERT_EQ(grid.rowCount(), rows);
        // Two rows fit into the 200 pixels of height and sixty do not. The scroll bar takes its
        // width from the viewport, so the sum below is checked for both cases.
        EXPECT_EQ(grid.verticalScrollBar()->isVisible(), rows > 2);

        EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), grid.viewport()->width());
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());

        // Qt's item delegates leave the focus frame margin plus one pixel on each side of a text.
        // A column as wide as the bare text would still elide it.
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        const QString widest = grid.cellText(rows - 1, 1);
        EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(widest) + margins);
        EXPECT_GE(grid.columnWidth(2),
                  grid.fontMetrics().horizontalAdvance(QStringLiteral("kcal")) + margins);
        EXPECT_TRUE(grid.showsWhole(rows - 1, 1));

        // showsWhole() and the tooltip must agree: the elided name in row 0 gives its full text,
        // while "Ash" in row 1 gives none.
        EXPECT_FALSE(grid.showsWhole(0, 0));
        EXPECT_TRUE(grid.showsWhole(1, 0));
        const auto cellCentre = [&](int row) {
            return grid.visualRect(grid.model()->index(row, 0)).center();
        };
        EXPECT_EQ(toolTipAt(grid.viewport(), cellCentre(1)), QString());
        EXPECT_EQ(toolTipAt(grid.viewport(), cellCentre(0)), LongName);
    }
}

// The asked-for widths strongly favour Nutrient, at nearly three times each of the others. Sharing
// the 400 pixels by those figures alone could cut "Bananas, raw", so the widths must also heed the
// texts.
TEST_F(DataControlsTest, GridNameColumnsShowTheirNamesWholeWhenThereIsRoom) {
    data::DataControl source(data::settings::ListConnection,
                             "SELECT 'Bananas, raw' AS Item, '100g' AS Measure, 'Protein' AS Nutrient");
    source.refresh();
    ui::DataGrid grid;
    grid.setColumns({{QStringLiteral("Item"), QStringLiteral("Item"), 1740},
                     {QStringLiteral("Measure"), QStringLiteral("Measure"), 1740},
                     {QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 5205}});
    grid.setDataSource(&source);
    grid.resize(400, 100);
    grid.show();
    settle();
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(grid.showsWhole(0, c)) << c;
    EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), grid.viewport()->width());
    // The model offers the text as tooltip data even for a cell that shows it whole. Keeping a
    // needless tooltip from popping up is therefore not the model's part.
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("Bananas, raw"));
}

TEST_F(DataControlsTest, GridsInDifferentFontsEachShowTheSameTextsWhole) {
    // The second grid measures texts the first one has measured already, in a larger font.
    data::DataControl source(data::settings::ListConnection,
                             "SELECT 'Protein' AS Nutrient, 234289.0625 AS Value, 'kcal' AS UNIT");
    source.refresh();
    // The second font is three times the size of the first, so a width remembered by text alone
    // would be far too small for it.
    for (const int pointSize : {9, 27}) {
        SCOPED_TRACE(pointSize);
        ui::DataGrid grid;
        QFont font = grid.font();
        font.setPointSize(pointSize);
        grid.setFont(font);
        grid.setColumns({{QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 5400},
                         {QStringLiteral("Value"), QStringLiteral("Value"), 0},
                         {QStringLiteral("UNIT"), QStringLiteral("UNIT"), 0}});
        grid.setDataSource(&source);
        grid.resize(600, 200);
        grid.show();
        settle();
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        // Measured from the font set above, not through the grid, so the expected width does not
        // rest on the grid's own measuring.
        for (const int column : {1, 2})
            EXPECT_GE(grid.columnWidth(column),
                      QFontMetricsF(font).horizontalAdvance(grid.cellText(0, column)) + margins)
                << column;
    }
}

TEST_F(DataControlsTest, ClosedComboElidesALongNameAndGivesItWholeAsItsTooltip) {
    // ORDER BY FD_C fixes the rows the test selects by number: 0 is the long name, 1 is "Ash".
    data::DataControl foods(data::settings::ListConnection, "SELECT 1 AS FD_C, '" + LongName.toStdString() +
                                                                "' AS FD_NM_E UNION ALL "
                                                                "SELECT 2, 'Ash' ORDER BY FD_C");
    foods.refresh();
    ui::DataCombo combo(QStringLiteral("FD_C"), QStringLiteral("FD_NM_E"));
    combo.setListSource(&foods);
    combo.refresh();
    combo.resize(300, 24);
    combo.show();
    settle();

    combo.selectEntry(0);
    const QString shown = combo.shownText();
    // U+2026 is the ellipsis. What stands before it must begin the name and what follows must end
    // it, so the shown text is a true excerpt with its middle left out.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(LongName.startsWith(shown.section(QChar(0x2026), 0, 0)));
    EXPECT_TRUE(LongName.endsWith(shown.section(QChar(0x2026), 1)));
    EXPECT_EQ(toolTipAt(&combo, combo.rect().center()), LongName);

    combo.selectEntry(1);
    EXPECT_EQ(combo.shownText(), QStringLiteral("Ash"));
    EXPECT_EQ(toolTipAt(&combo, combo.rect().center()), QString());
}

} // namespace

// Compares pixels: the viewport is grabbed once with the grid's own delegate and once with a plain
// QStyledItemDelegate, and the two images must be equal. A change to the grid's painting has to
// keep to the style in margins, alignment, elision, selection and disabled colours.
TEST_F(DataControlsTest, GridCellsLookAsTheStyleDrawsThem) {
    // Names left and elided in the middle, numbers right, a selected and current row, and
    // the same grid painted by the style's own item delegate.
    data::DataControl source(data::settings::ListConnection,
                             "SELECT '" + LongName.toStdString() +
                                 "' AS Name, 234289.0625 AS Value UNION ALL SELECT 'Ash', 7.5 "
                                 "UNION ALL SELECT 'Äpfel, getrocknet', 12");
    source.refresh();
    ui::DataGrid grid;
    grid.setColumns({{QStringLiteral("Name"), QStringLiteral("Nutrient"), 5400},
                     {QStringLiteral("Value"), QStringLiteral("Value"), 0}});
    grid.setDataSource(&source);
    grid.setTextElideMode(Qt::ElideMiddle);
    grid.resize(260, 120);
    grid.show();
    // Active window, focus and current index all affect how a row is drawn, so they are set before
    // the first grab and left alone between the two.
    grid.activateWindow();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(1, 0));
    settle();
    // Without an elided cell the comparison would say nothing about elision, so the test stops
    // here if the name fits.
    ASSERT_FALSE(grid.showsWhole(0, 0));
    // setItemDelegate() takes no ownership, so the grid's own delegate survives being replaced and
    // can be put back for the second round.
    QAbstractItemDelegate* const own = grid.itemDelegate();
    QStyledItemDelegate styleDelegate;
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        // Disabled widgets draw with another colour group of the palette, so both states are
        // compared.
        grid.setEnabled(enabled);
        grid.setItemDelegate(own);
        const QImage drawn = grid.viewport()->grab().toImage();
        grid.setItemDelegate(&styleDelegate);
        EXPECT_EQ(drawn, grid.viewport()->grab().toImage());
    }
}
