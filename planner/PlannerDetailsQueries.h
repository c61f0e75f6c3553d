#pragma once

#include <string>
#include <string_view>

// The item editor's three list queries. Each is the fixed query text with a condition put
// in before its ORDER BY; the conditions carry the codes of the hidden code boxes.
namespace planner {

std::string categoryQuery(std::string_view condition);
std::string itemQuery(std::string_view condition);
std::string portionQuery(std::string_view condition);

// A code as it goes into a condition. Codes reach the boxes only from the lists or from
// stored rows, so they are numbers; anything else would change what the query does and is
// refused with a data::Error. The empty text passes: with no current row the query then
// fails in the store, which the commands report.
const std::string& codeInQuery(const std::string& code);

} // namespace planner
