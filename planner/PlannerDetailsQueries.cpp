/*
 * Matches the whole code against a number pattern compiled once, so 12. and -.5e3 pass while 12a
 * and 1,5 throw.
 */
#include "PlannerDetailsQueries.h"

#include "data/Error.h"

#include <regex>

namespace planner {

const std::string& codeInQuery(const std::string& code) {
    static const std::regex number(R"(-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    if (!code.empty() && !std::regex_match(code, number))
        throw data::Error("'" + code + "' is not a code of the food database.");
    return code;
}

} // namespace planner
