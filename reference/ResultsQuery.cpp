#include "ResultsQuery.h"

namespace reference {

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

// A text that is no number stays text, which equals no factor.
data::Value factorNumber(const std::string& factor) {
    if (const auto number = data::parseNumber(factor))
        return *number;
    return factor;
}

} // namespace

BoundQuery resultsQuery(const std::string& group, const std::string& food, const std::string& factor,
                        bool selectedNutrients) {
    const bool portion = !factor.empty();
    if (!selectedNutrients && portion)
        return {SelectPortion + FromPortionAll +
                    "WHERE (((Food_grp.FD_GRP_C) Like ?1) AND ((Food_nam.FD_C) Like ?2) AND "
                    "((Conv_fac.CONV_FAC) Like ?3)) " +
                    OrderPiece,
                {group, food, factor}};
    if (!selectedNutrients)
        return {Select100g + From100gAll +
                    "WHERE (((Food_grp.FD_GRP_C) Like ?1) AND ((Food_nam.FD_C) Like ?2)) " + OrderPiece,
                {group, food}};
    // The factor is compared as a number here, as text in the query for all nutrients. It is
    // bound as the double its text spells: the engine's own reading of a numeric text can be
    // one unit off in the last place, and the factor would then miss its own rows.
    if (portion)
        return {SelectPortion + FromPortionSelected +
                    "WHERE (((Food_grp.FD_GRP_C) Like ?1) And ((Food_nam.FD_C) Like ?2) And "
                    "((CONV_FAC.CONV_FAC) = ?3)) " +
                    OrderPiece,
                {group, food, factorNumber(factor)}};
    return {Select100g + From100gSelected +
                "WHERE (((Food_grp.FD_GRP_C) Like ?1) And ((Food_nam.FD_C) Like ?2)) " + OrderPiece,
            {group, food}};
}

} // namespace reference
