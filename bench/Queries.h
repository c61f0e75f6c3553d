#pragma once

#include "data/Value.h"

#include <string>
#include <vector>

namespace bench {

struct NamedQuery {
    std::string name;
    std::string sql;
    std::vector<data::Value> parameters = {}; // of ?1, ?2, ...
};

// The program's SQL texts with the codes of butter, salted (1001, group 1, "1 tbsp").
const std::vector<NamedQuery>& programQueries();

} // namespace bench
