#pragma once

#include "TableFormat.h"

#include "data/Queries.h"

#include <QDate>
#include <QString>

#include <functional>

class QIODevice;

namespace data {
class RecordSet;
}

namespace planner {

// The first line of the export: "Meal Planner Results" for an empty answer, otherwise the
// answer as typed followed by " Nutrient Values".
QString reportTitleLine(const QString& answer);

// Writes rows to a new file at path (an existing file is replaced) in format: by default the
// planner totals, tab-delimited (TabDelimited). Other tables of totals (the daily intake) are
// written the same way under their own columns.
//
// The lines go to a file of their own beside the target, which replaces the target only
// when every line is on the disk: an export that fails leaves no file, and an earlier one
// as it was. A target that is no plain file (a device, a pipe, a folder) is written, or
// refused, as it stands: no rename could replace it.
//
// Throws a std::exception whose what() describes the failure: the file cannot be created
// or written (naming it), or the rows cannot be positioned or read (an empty set has no
// last row). Afterwards the rows stand past their last row.
void writeTotals(data::RecordSet& rows, const QString& path, const QString& titleLine, const QDate& date,
                 const data::Columns& columns = data::queries::plannerTotalsColumns(),
                 const TableFormat& format = TabDelimited());

// Writes a new file at path (an existing file is replaced) through write, which returns
// false when the file takes fewer bytes than it is given, and which may throw. As for the
// totals below: the file replaces the target only when every byte is on the disk, and a
// failure throws a std::exception naming the file.
void writeFile(const QString& path, const std::function<bool(QIODevice& file)>& write);

} // namespace planner
