#pragma once

#include "data/Value.h"

#include <string>
#include <vector>

namespace reference {

// An SQL text and the values of its parameters ?1, ?2, ...
struct BoundQuery {
    std::string sql;
    std::vector<data::Value> parameters;
};

// The reference query for the picked group, food and portion factor (the texts of the
// reference window's hidden boxes). An empty factor gives the values per 100 g; otherwise
// each value is scaled to one portion of every measure of the food with that factor. With
// selectedNutrients the query keeps only the nutrients staged in SelectN. The picks are
// bound as parameters, never pasted into the text: they are read from the database, which
// may hold any text in a code.
BoundQuery resultsQuery(const std::string& group, const std::string& food, const std::string& factor,
                        bool selectedNutrients);

} // namespace reference
