#pragma once

#include <string>

namespace planner {

// A code of the item editor's hidden code boxes as it goes into a query (as a bound
// parameter). Codes reach the boxes only from the lists or from stored rows, so they are
// numbers; any other text is refused with a data::Error that names it, rather than listing
// nothing without a word. The empty text passes: with no current row the query then fails
// in the store, which the commands report.
const std::string& codeInQuery(const std::string& code);

} // namespace planner
