#include "Queries.h"

#include "planner/PlannerResults.h"

namespace bench {

namespace {

const std::string SelectPortion =
    "SELECT Food_nam.FD_NM_E AS Item, Measure.MSR_MN_E AS Measure, NUTR_NAM.NT_NM_E AS Nutrient, "
    "[Nutr_amt].[NT_VALUE]*[Conv_fac].[Conv_fac] AS [Value], NUTR_NAM.UNIT ";
const std::string Select100g = "SELECT Food_nam.FD_NM_E AS Item, '100g' AS Measure, NUTR_NAM.NT_NM_E AS "
                               "Nutrient, Nutr_amt.NT_VALUE AS [Value], NUTR_NAM.UNIT ";
const std::string FromPortionAll =
    "FROM ((((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER JOIN Food_grp ON "
    "Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = NUTR_NAM.NT_C) INNER "
    "JOIN Conv_fac ON Food_nam.FD_C = Conv_fac.FD_C) INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C ";
const std::string From100gAll =
    "FROM ((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER JOIN Food_grp ON "
    "Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = NUTR_NAM.NT_C ";
const std::string FromPortionSelected =
    "FROM ((SelectN INNER JOIN (((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER "
    "JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = "
    "NUTR_NAM.NT_C) ON SelectN.NT_C = Nutr_amt.NT_C) INNER JOIN Conv_fac ON Food_nam.FD_C = "
    "Conv_fac.FD_C) INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C ";
const std::string From100gSelected =
    "FROM SelectN INNER JOIN (((Food_nam INNER JOIN Nutr_amt ON Food_nam.FD_C = Nutr_amt.FD_C) INNER JOIN "
    "Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C) INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = "
    "NUTR_NAM.NT_C) ON SelectN.NT_C = Nutr_amt.NT_C ";
const std::string OrderPiece = "ORDER BY Food_nam.FD_NM_E, NUTR_NAM.NT_NM_E;";

std::string nameSearch(const std::string& pattern) {
    return "SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E FROM Food_nam INNER JOIN Food_grp ON "
           "Food_nam.FD_GRP_C = "
           "Food_grp.FD_GRP_C WHERE Food_nam.FD_NM_E Like '" +
           pattern + "' ORDER BY Food_nam.FD_NM_E;";
}

} // namespace

const std::vector<NamedQuery>& programQueries() {
    static const std::vector<NamedQuery> queries = {
        {"search a", nameSearch("*a*")},
        {"search butter", nameSearch("*butter*")},
        {"search rare word", nameSearch("*quinoa*")},
        {"search no match", nameSearch("*xyzzy*")},
        {"categories", "SELECT Food_grp.FD_GRP_C, Food_grp.GRP_NM_E AS [Group] From Food_grp ORDER BY "
                       "Food_grp.GRP_NM_E;"},
        {"nutrients", "select * from Nutrients"},
        {"items of a group",
         "SELECT Food_nam.FD_C, Food_nam.FD_NM_E, Food_grp.FD_GRP_C FROM Food_nam INNER JOIN "
         "Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C WHERE Food_grp.FD_GRP_C Like '1' "
         "ORDER BY Food_nam.FD_NM_E;"},
        {"portions of a food",
         "SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC, Food_nam.FD_C, Food_grp.FD_GRP_C FROM "
         "(Food_nam "
         "INNER JOIN (Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C) ON Food_nam.FD_C = "
         "Conv_fac.FD_C) INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C WHERE Food_nam.FD_C "
         "Like "
         "'1001' ORDER BY Measure.MSR_MN_E;"},
        {"results portion all",
         SelectPortion + FromPortionAll +
             "WHERE (((Food_grp.FD_GRP_C) Like '1') AND ((Food_nam.FD_C) Like '1001') AND "
             "((Conv_fac.CONV_FAC) Like '0.142')) " +
             OrderPiece},
        {"results 100g all", Select100g + From100gAll +
                                 "WHERE (((Food_grp.FD_GRP_C) Like '1') AND ((Food_nam.FD_C) Like '1001')) " +
                                 OrderPiece},
        {"results portion selected",
         SelectPortion + FromPortionSelected +
             "WHERE (((Food_grp.FD_GRP_C) Like '1') And ((Food_nam.FD_C) Like '1001') "
             "And ((CONV_FAC.CONV_FAC) = 0.142)) " +
             OrderPiece},
        {"results 100g selected",
         Select100g + From100gSelected +
             "WHERE (((Food_grp.FD_GRP_C) Like '1') And ((Food_nam.FD_C) Like '1001')) " + OrderPiece},
        {"planner totals", PlannerResults::TotalsQuery},
    };
    return queries;
}

} // namespace bench
