#pragma once

#include "DayRange.h"
#include "EnergySplit.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QIODevice;
class QPagedPaintDevice;

namespace data {
class Connection;
}

namespace planner {

// A table of the report: its columns and rows as texts, as they are printed.
struct ReportTable {
    struct Column {
        QString header;
        // 0: as wide as its widest text; otherwise its share of the width those leave.
        double weight = 0;
        bool number = false; // right-aligned
    };
    struct Row {
        QStringList cells;
        std::optional<double> percent; // drawn as a bar in the table's bar column
        bool aboveUl = false;          // the row is marked
        bool strong = false;           // in bold on a shade: a group's heading or subtotal
        // The rows after this one that belong with it: they begin the next page together
        // where they would fit there whole but not here.
        std::size_t keepWith = 0;
    };
    QString heading;
    std::vector<Column> columns;
    std::vector<Row> rows;
    int barColumn = -1;
    QString empty; // what stands in place of the rows when there are none
};

// The report of the open day of the diary (the planner's list): the title, the day's date
// and the person of Daily Intake; the items by meal with portion, number of portions, grams
// and energy; the nutrient totals; the totals against the person's reference intakes; and
// the energy split.
struct DayReport {
    QString title;
    QDate date;
    // Over a range of days: which days it averages, said in place of the date.
    QString period;
    QString person;
    std::vector<ReportTable> tables; // items, totals, daily intake
    EnergySplit split;
};

// The report of the open day as it stands, under title, for the person Daily Intake keeps
// (the first group when none is kept); dated today when no day is open. Throws a
// data::Error when the list cannot be read.
// Over a range, the report of its average day: the items of each of its days that hold
// items, and the totals, intake and split of their average per day.
DayReport plannerDayReport(data::Connection& connection, const QString& title, const QDate& today,
                           const std::optional<DayRange>& range = std::nullopt);

// Draws the report on the pages of device, from the first: a table that runs over a page
// goes on under its head repeated on the next, and a row is never split.
void paintDayReport(QPagedPaintDevice& device, const DayReport& report);

// The report as a PDF of A4 pages, fonts embedded, written to file. False when the file took
// fewer bytes than it was given.
bool writeDayReportPdf(QIODevice& file, const DayReport& report);

} // namespace planner
