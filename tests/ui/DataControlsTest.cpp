#include "data/DataControl.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"
#include "ui/DataList.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DataControlsTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }
};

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

    combo.selectEntry(combo.search(0, QStringLiteral("9")));
    EXPECT_EQ(combo.itemText(combo.currentIndex()), QStringLiteral("Fruits and Fruit Juices"));
    combo.setCurrentColumn(0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("9"));
    combo.refresh();
    EXPECT_EQ(picks.count(), 0);

    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("3"));
    combo.setCurrentColumn(1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Baby Foods"));
    combo.clearDisplay();
    EXPECT_EQ(combo.currentText(), QString());
    EXPECT_EQ(combo.search(0, QStringLiteral("99")), -1);
}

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
    EXPECT_EQ(list.NextSel(), -1);
    list.deselectAll();
    EXPECT_EQ(list.SelCount(), 0);
}

TEST_F(DataControlsTest, GridBindsColumnsByNameWithHeadersAndLocaleNumbers) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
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
    EXPECT_EQ(grid.cellText(2, 1), QString());

    // The general number form: up to 15 significant digits, no trailing zeros, no grouping.
    source.setRecordSource("SELECT 0.135 AS NT_VALUE, 1 AS Food UNION ALL SELECT 189.28, 2 UNION ALL "
                           "SELECT 1.0 / 3, 3 UNION ALL SELECT 1234567.5, 4 UNION ALL SELECT 0.1 + 0.2, 5 "
                           "UNION ALL SELECT -2.5e-20, 6");
    source.refresh();
    grid.refresh();
    QStringList values;
    for (int row = 0; row < grid.rowCount(); ++row)
        values << grid.cellText(row, 1);
    EXPECT_EQ(values, (QStringList{QStringLiteral("0,135"), QStringLiteral("189,28"),
                                   QStringLiteral("0,333333333333333"), QStringLiteral("1234567,5"),
                                   QStringLiteral("0,3"), QStringLiteral("-2,5E-20")}));
    QLocale::setDefault(QLocale::c());
}

} // namespace
