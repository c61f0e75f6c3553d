#pragma once

#include "data/Queries.h"

#include <QDate>
#include <QString>

#include <optional>

class QLabel;

namespace data {
class Connection;
}

namespace planner {

// A range of days whose average per day the totals window and Daily Intake show in place of
// the open day's list: only the days that hold items count.
struct DayRange {
    QDate first;
    QDate last;
    int daysWithItems = 0;

    data::queries::DayRange days() const;
    int daysWithoutItems() const { return static_cast<int>(first.daysTo(last)) + 1 - daysWithItems; }
    // "Average of 7 days, 14-20 December 2026"
    QString heading() const;
    // "2 days without items are not counted.", or nothing when every day holds items.
    QString note() const;
};

// The range from first to last with its days that hold items counted.
DayRange countDays(data::Connection& connection, const QDate& first, const QDate& last);

// Days in the locale's long form without their weekday, the month and year said once where
// both days share them: "14-20 December 2026", "December 14-20, 2026", "14.-20. Dezember
// 2026", "28 November 2026 - 4 December 2026".
QString rangeText(const QDate& first, const QDate& last);
QString dateText(const QDate& day);

// A window's heading says which days it averages, and how many were left out.
void showRangeHeading(QLabel* heading, const DayRange& range);

// The query over the range's days, or as it is without one.
data::Query overRange(data::Query query, const std::optional<DayRange>& range);

} // namespace planner
