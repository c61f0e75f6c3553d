#include "PlannerDetailsQueries.h"

#include "data/Error.h"

#include <regex>

namespace planner {

std::string categoryQuery(std::string_view condition) {
    return std::string("SELECT Food_grp.FD_GRP_C, Food_grp.GRP_NM_E AS [Group] ") + "From Food_grp " +
           std::string(condition) + "ORDER BY Food_grp.GRP_NM_E;";
}

std::string itemQuery(std::string_view condition) {
    return std::string("SELECT Food_nam.FD_C, Food_nam.FD_NM_E, Food_grp.FD_GRP_C ") +
           "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C " +
           std::string(condition) + "ORDER BY Food_nam.FD_NM_E;";
}

std::string portionQuery(std::string_view condition) {
    return std::string(
               "SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC, Food_nam.FD_C, Food_grp.FD_GRP_C ") +
           "FROM (Food_nam INNER JOIN (Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C) ON "
           "Food_nam.FD_C = Conv_fac.FD_C) " +
           "INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C " + std::string(condition) +
           "ORDER BY Measure.MSR_MN_E;";
}

const std::string& codeInQuery(const std::string& code) {
    static const std::regex number(R"(-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    if (!code.empty() && !std::regex_match(code, number))
        throw data::Error("'" + code + "' is not a code of the food database.");
    return code;
}

} // namespace planner
