/*
 * Checks how a range of diary days is worded, averaged and charted. The first test calls rangeText
 * alone under several default locales; the others share a fixture that fills a small database,
 * with the open day's items in Planner and those of other days in Diary_item. From those rows
 * countDays builds a DayRange, which goes on to overRange, plannerEnergySplit or the NutrientByDay
 * window. Expected figures are spelled out as nutrient value times amount times CONV_C, so each
 * can be traced back to the rows that SetUp inserts.
 */
#include "planner/DayRange.h"
#include "planner/EnergySplit.h"
#include "planner/NutrientByDay.h"

#include "data/Connection.h"
#include "data/Queries.h"
#include "support/Controls.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using planner::DayRange;

struct RangeTextCase {
    QLocale locale;
    QDate first;
    QDate last;
    QString text;
};

TEST(DayRange, TextSaysTheMonthAndYearOnceWhereBothDaysShareThem) {
    const QDate dec14(2026, 12, 14);
    const QDate dec16(2026, 12, 16);
    // Two equal days collapse to one date. A shared month is not enough: December 2025 and
    // December 2026 are both written in full, as are November and December of one year.
    const RangeTextCase cases[] = {
        {QLocale::c(), dec14, dec16, QStringLiteral("14-16 December 2026")},
        {QLocale::c(), dec14, dec14, QStringLiteral("14 December 2026")},
        {QLocale::c(), QDate(2026, 11, 28), dec14, QStringLiteral("28 November 2026 - 14 December 2026")},
        {QLocale::c(), QDate(2025, 12, 14), dec14, QStringLiteral("14 December 2025 - 14 December 2026")},
        {QLocale(QLocale::English, QLocale::UnitedStates), dec14, dec16,
         QStringLiteral("December 14-16, 2026")},
        {QLocale(QLocale::German, QLocale::Germany), dec14, dec16, QStringLiteral("14.-16. Dezember 2026")},
    };
    for (const RangeTextCase& each : cases) {
        // rangeText takes no locale argument, so each case has to set the process-wide default
        // before the call.
        QLocale::setDefault(each.locale);
        EXPECT_EQ(planner::rangeText(each.first, each.last), each.text) << each.locale.name().toStdString();
    }
    // EXPECT_EQ does not leave the test, so this runs after a mismatch too and later tests do not
    // inherit the German locale.
    QLocale::setDefault(QLocale::c());
}

class DayRangeTotals : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    // Declared after dir, so it is destroyed first and the connection is gone before the work
    // directory is.
    std::unique_ptr<data::Connection> connection;

    void SetUp() override {
        testing_support::createSmallDatabase();
        // The open day: butter; the 16th: twice as much butter and bananas; the 15th: nothing;
        // the 20th: salad.
        testing_support::executeSql(
            "nutridex.mde",
            "UPDATE Diary_open SET Day = '2026-12-14';"
            "INSERT INTO Planner VALUES (1, 0.142, 1001, 1);"
            "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) VALUES "
            "('2026-12-16', 1, 1, 2, 0.142, 1001, 1), ('2026-12-16', 4, 2, 1, 1, 9003, 9),"
            "('2026-12-20', 2, 1, 1, 0.5, 1003, 11);");
        connection = std::make_unique<data::Connection>("nutridex.mde");
    }

    DayRange range(int firstDay, int lastDay) const {
        return planner::countDays(*connection, QDate(2026, 12, firstDay), QDate(2026, 12, lastDay));
    }
    // Nutrient -> value of the totals window's rows.
    std::map<std::string, double> totals(const std::optional<DayRange>& days) const {
        // Without a range these are the open day's plain totals, with one the averages per day. A
        // range without items yields no rows, so the map stays empty.
        std::map<std::string, double> rows;
        data::Statement row =
            data::prepare(*connection, planner::overRange(data::queries::plannerTotals(), days));
        while (row.step())
            rows[row.column(0).toText()] = row.column(1).toDouble();
        return rows;
    }
};

TEST_F(DayRangeTotals, AreTheAveragePerDayOfTheDaysThatHoldItems) {
    const DayRange days = range(14, 16);
    // The 15th lies in the range but not in the divisor: energy is (101.814 + 203.628 + 89) / 2 =
    // 197.221, not a third of the sum.
    EXPECT_EQ(days.daysWithItems, 2);
    EXPECT_EQ(days.heading(), QStringLiteral("Average of 2 days, 14-16 December 2026"));
    EXPECT_EQ(days.note(), QStringLiteral("1 day without items is not counted."));
    const auto rows = totals(days);
    EXPECT_NEAR(rows.at("Energy"), (717 * 0.142 + 717 * 0.284 + 89) / 2, 1e-9);
    EXPECT_NEAR(rows.at("Protein"), (0.85 * 0.142 + 0.85 * 0.284 + 1.09) / 2, 1e-12);
    // Only the 16th has it, and it counts as that day's share of the two.
    EXPECT_NEAR(rows.at("Vitamin C, total ascorbic acid"), 8.7 / 2, 1e-12);

    // Without the open day.
    const DayRange later = range(15, 20);
    // The 15th to the 20th are six days with items on two, which leaves four. Energy is (203.628 +
    // 89 + 56) / 2 = 174.314.
    EXPECT_EQ(later.daysWithItems, 2);
    EXPECT_EQ(later.note(), QStringLiteral("4 days without items are not counted."));
    EXPECT_NEAR(totals(later).at("Energy"), (717 * 0.284 + 89 + 112 * 0.5) / 2, 1e-9);

    const DayRange empty = range(17, 19);
    EXPECT_EQ(empty.daysWithItems, 0);
    // With no day to divide by, the query gives no rows at all rather than rows of zero.
    EXPECT_TRUE(totals(empty).empty());
}

TEST_F(DayRangeTotals, OfTheOpenDayAloneAreTheOpenDaysTotals) {
    const DayRange today = range(14, 14);
    EXPECT_EQ(today.heading(), QStringLiteral("Average of 1 day, 14 December 2026"));
    EXPECT_EQ(today.note(), QString());
    // The maps are compared exactly, without a tolerance, because an average over one day must
    // leave every total unchanged.
    EXPECT_EQ(totals(today), totals(std::nullopt));
    const planner::EnergySplit split = planner::plannerEnergySplit(*connection, today);
    const planner::EnergySplit open = planner::plannerEnergySplit(*connection);
    EXPECT_EQ(split.dayEnergy, open.dayEnergy);
    EXPECT_NEAR(*split.dayEnergy, 717 * 0.142, 1e-9);
}

// The amount of each day of the range in the tables' unit, a gap where the day holds no
// items, and the person's reference and upper level as lines.
TEST_F(DayRangeTotals, NutrientByDayShowsEachDaysAmountAgainstThePersonsIntake) {
    QWidget opener;
    QPointer<NutrientByDay> window =
        ui::Window::open<NutrientByDay>(&opener, range(14, 16), data::Value(1), QStringLiteral("Protein"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nutrient by Day"));
    EXPECT_EQ(testing_support::control<QComboBox>(window, "cboNutrient")->currentText(),
              QStringLiteral("Protein"));
    const auto& days = testing_support::control<planner::DayBars>(window, "chart")->days();
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].date, QDate(2026, 12, 14));
    // Bars hold each day's own amount, not the average: 0.1207 g on the 14th and 0.2414 + 1.09 =
    // 1.3314 g on the 16th.
    EXPECT_NEAR(*days[0].amount, 0.85 * 0.142, 1e-12);
    EXPECT_FALSE(days[1].amount) << "a day without items is a gap";
    EXPECT_NEAR(*days[2].amount, 0.85 * 0.284 + 1.09, 1e-12);
    EXPECT_EQ(
        testing_support::control<QLabel>(window, "lblNote")->text(),
        QStringLiteral("Bars: the amount of each day; a day without items, or whose items have no value "
                       "for the nutrient, is a gap. Dashed line: the RDA, 46 g."));
    window->close();
    // No event loop runs here, so a deletion deferred by close() has to be delivered by hand while
    // opener still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
