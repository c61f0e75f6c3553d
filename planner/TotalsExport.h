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

// The date as "mmm-dd-yyyy" with the month abbreviation of the user's locale (QLocale()).
QString exportDateText(const QDate& date);

// The file that an answer to the file-name prompt names: a leading "~/" stands for the
// user's home folder, as in a shell; any other answer is the path as typed.
QString exportFilePath(const QString& answer);

// Writes the planner totals to a new file at path (an existing file is replaced): the title
// line, "generated on " and the date, two empty lines, the header, an empty line, then one
// line per row of totals (fields 0 to 2, tab-separated, numbers with the locale's decimal
// separator, null as nothing). Every line ends with CRLF; text is in the system encoding.
//
// Throws a std::exception whose what() describes the failure: the file cannot be created
// or written (naming it), or the totals cannot be positioned or read (an empty set has no
// last row). Lines written before the failure stay in the file; the file is closed on
// every path. Afterwards the totals stand past their last row.
void writeTotals(data::RecordSet& totals, const QString& path, const QString& titleLine, const QDate& date);

} // namespace planner
