#pragma once

#include <QString>

class QWidget;
namespace data {
class DataControl;
}

namespace Search {

// Lists the foods whose names contain the text, with their food groups, in a new results
// window that the opener's window opens; tells the user when none does. datSearch, the
// opener's own data control, keeps the first page of the found rows until the next
// search; the window reads on from it as it shows more. Reports its own errors.
void RunFoodSearch(QWidget* opener, const QString& text, data::DataControl& datSearch);

} // namespace Search
