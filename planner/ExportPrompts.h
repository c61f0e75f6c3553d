#pragma once

#include "DayRange.h"
#include "TotalsExport.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace data {
class DataControl;
}

namespace planner {

// The file name the save dialog proposes for a report titled title on date: the title, a
// space and the date as yyyy-MM-dd, then the suffix. A character that a file name cannot
// hold on some desktop (/ \ : * ? " < > | and control characters) becomes a hyphen, and
// leading dots and spaces are left out, so the name stays one file in the folder shown.
QString proposedFileName(const QString& title, const QDate& date, const QString& suffix);

// The export of a totals window: asks for a report title, then for the file with the save
// dialog (under exportTitle, in the folder of the last export, or the user's own folder the
// first time), whose filter picks the format: tab-delimited text or CSV of the rows of the
// data control under columns, the title line made from the answer heading the
// tab-delimited file, or the PDF of the day report (of the range, over one) under that
// title line. Says how it went under "Report
// Title", naming the file; a cancelled dialog writes nothing and says nothing.
void exportWithPrompts(data::DataControl& rows, const data::Columns& columns, const QString& exportTitle,
                       const std::function<QString(const QString& answer)>& titleLine,
                       const std::optional<DayRange>& range = std::nullopt);

// Prints the day report (of the range, over one): asks for a report title as the export does,
// then for the printer with the desktop's print dialog under printTitle; a cancelled dialog
// prints nothing and says nothing, a failure is said under printTitle.
void printWithPrompts(const QString& printTitle, const std::optional<DayRange>& range = std::nullopt);

} // namespace planner
