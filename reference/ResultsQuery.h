#pragma once

#include <string>

namespace reference {

// The reference query for the picked group, food and portion factor (the texts of the
// reference window's hidden boxes, which only ever hold codes from its own lists).
// An empty factor gives the values per 100 g; otherwise each value is scaled to one
// portion of every measure of the food with that factor. With selectedNutrients the
// query keeps only the nutrients staged in SelectN.
std::string resultsQuery(const std::string& group, const std::string& food, const std::string& factor,
                         bool selectedNutrients);

} // namespace reference
