#pragma once

#include "data/Value.h"

#include <string>
#include <vector>

namespace bench {

struct NamedQuery {
    std::string name;
    std::string sql;
    std::vector<data::Value> parameters = {}; // bound to ?1, ?2, ... as the program binds them
};

// The program's SQL texts with the codes of butter, salted (1001, group 1, "1 tbsp").
const std::vector<NamedQuery>& programQueries();

} // namespace bench
