#pragma once

#include <QDate>
#include <QString>

namespace data {
class RecordSet;
}

namespace planner {

// The first line of the export: "Meal Planner Results" for an empty answer, otherwise the
// answer as typed followed by " Nutrient Values".
QString reportTitleLine(const QString& answer);

// The date as "mmm-dd-yyyy" with the month abbreviation of the user's locale (QLocale()),
// without a trailing period: "Mar-04-2005" in English, "Dez-18-2026" in German.
QString exportDateText(const QDate& date);

// The header line of the totals export.
inline const QString TotalsHeader = QStringLiteral("Nutrient\tValue\tUnit");

// The file that an answer to the file-name prompt names: a leading "~/" stands for the
// user's home folder, as in a shell; any other answer is the path as typed.
QString exportFilePath(const QString& answer);

// Writes the planner totals to a new file at path (an existing file is replaced): the title
// line, "generated on " and the date, two empty lines, the header, an empty line, then one
// line per row of totals (every field of the row, tab-separated, numbers with the locale's
// decimal separator, null as nothing). Every line ends with CRLF; text is in the system
// encoding. Other tables of totals (the daily intake) are written the same way under their
// own header.
//
// The lines go to a file of their own beside the target, which replaces the target only
// when every line is written: an export that fails leaves no file, and an earlier one as
// it was.
//
// Throws a std::exception whose what() describes the failure: the file cannot be created
// or written (naming it), or the totals cannot be positioned or read (an empty set has no
// last row). Afterwards the totals stand past their last row.
void writeTotals(data::RecordSet& totals, const QString& path, const QString& titleLine, const QDate& date,
                 const QString& header = TotalsHeader);

} // namespace planner
