#pragma once

class Startup;

namespace Search {

// Lists the foods whose names contain the main window's search text, with their food
// groups, in a new results window; tells the user when none does. Reports its own errors.
void RunFoodSearch(Startup& startup);

} // namespace Search
