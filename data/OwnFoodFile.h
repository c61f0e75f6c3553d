#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class Connection;

// The file of own foods a person moves to another database or shares: CSV (RFC 4180, UTF-8,
// CRLF), a header row, then one food per row: its name, its portions beside "1 g" and
// "100 g" ("1 slice=35;1 cup=244", grams; a ';', '=' or '\' in a portion's name after a '\'),
// and its values per 100 g, a column per nutrient of the database headed by its name and
// unit ("Protein (g)"), numbers with a '.', an unknown value empty. A recipe is written as
// the food it comes to. A name that begins with '=', '+', '-' or '@' is written after an
// apostrophe, so that no spreadsheet runs it, and read back without it.
std::string ownFoodFile(Connection& connection);

struct OwnFoodImport {
    std::size_t imported = 0;
    // "Line 3: <why>", for each line that was not imported, and for a header column the
    // database has no nutrient for.
    std::vector<std::string> refused;
};

// Reads such a file into the database: each line is checked and saved as the Food window
// saves a food, in a transaction of its own, so that a refused line leaves the others in.
// The columns are matched to the database's nutrients by name and unit, ignoring letter case.
OwnFoodImport importOwnFoods(Connection& connection, std::string_view file);

} // namespace data
