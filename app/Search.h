#pragma once

class Startup;

namespace Search {

// The name search: food name and group name of every food whose name contains the text
// bound to ?1, by food name.
extern const char* const SearchQuery;

// Lists the foods whose names contain the main window's search text, with their food
// groups, in a new results window; tells the user when none does. Reports its own errors.
void RunFoodSearch(Startup& startup);

} // namespace Search
