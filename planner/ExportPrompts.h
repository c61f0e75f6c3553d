#pragma once

#include "TotalsExport.h"

#include <QString>

#include <functional>

namespace data {
class DataControl;
}

namespace planner {

// The export of a totals window: asks for the file name (under exportTitle, starting from
// the user's own folder) and then for a report title, writes the rows of the data control
// under the title line made from the answer and under columns, and says how it went. A
// cancelled file name writes nothing; a failure is reported under "Report Title".
void exportWithPrompts(data::DataControl& rows, const data::Columns& columns, const QString& exportTitle,
                       const std::function<QString(const QString& answer)>& titleLine);

} // namespace planner
