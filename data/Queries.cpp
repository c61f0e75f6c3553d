#include "Queries.h"

#include "RecordSet.h"

namespace data {

Statement prepare(Connection& connection, const Query& query) {
    Statement statement = connection.prepare(query.sql);
    for (std::size_t i = 0; i < query.parameters.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, query.parameters[i]);
    return statement;
}

std::vector<int> columnFields(const RecordSet& rows, const Columns& columns) {
    std::vector<int> fields;
    fields.reserve(columns.size());
    for (const Column& column : columns) {
        const int field = rows.fieldIndex(column.field);
        if (field < 0)
            throw Error("The column \"" + column.header + "\" shows the field \"" + column.field +
                        "\", which the rows do not have.");
        fields.push_back(field);
    }
    return fields;
}

namespace queries {

namespace {

using Kind = Column::Kind;

// A code as it is compared by "=": the number its text spells, as the unquoted number it
// once was in the text; a text that is no number stays text, which equals no code.
Value codeValue(const std::string& code) {
    if (!code.empty() && code.find_first_not_of("-0123456789") == std::string::npos) {
        try {
            return Value(static_cast<std::int64_t>(std::stoll(code)));
        } catch (const std::exception&) {
            // out of range: compared as the number below
        }
    }
    if (const auto number = parseNumber(code))
        return *number;
    return code;
}

const std::string Categories = "SELECT Food_grp.FD_GRP_C, Food_grp.GRP_NM_E AS [Group] From Food_grp ";
const std::string CategoriesOrder = "ORDER BY Food_grp.GRP_NM_E;";
const std::string Items = "SELECT Food_nam.FD_C, Food_nam.FD_NM_E, Food_grp.FD_GRP_C "
                          "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C ";
const std::string ItemsOrder = "ORDER BY Food_nam.FD_NM_E;";
const std::string Portions =
    "SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC, Food_nam.FD_C, Food_grp.FD_GRP_C "
    "FROM (Food_nam INNER JOIN (Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C) ON "
    "Food_nam.FD_C = Conv_fac.FD_C) "
    "INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C ";
const std::string PortionsOrder = "ORDER BY Measure.MSR_MN_E;";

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
const std::string ResultsOrder = "ORDER BY Food_nam.FD_NM_E, NUTR_NAM.NT_NM_E;";

// Every planner total that is an amount of a reference nutrient, with the factor from its
// unit to the tables' (empty when it cannot be compared), and Choice 1 for the one amount
// the Daily Intake window shows of each reference nutrient: a comparable one before one that
// is not, a known total before an empty one, the tables' own code before another (vitamin D
// in µg before vitamin D in IU).
const std::string IntakeAmounts =
    "WITH Amount AS (\r\n"
    "SELECT NUTR_NAM.NT_NM_E AS Nutrient, NUTR_NAM.UNIT, Intake_code.Intake_C, Intake_unit.Factor, "
    "Planner_total.Value * Intake_unit.Factor AS Total, "
    "row_number() OVER (PARTITION BY Intake_code.Intake_C ORDER BY Intake_unit.Factor IS NULL, "
    "Planner_total.Value IS NULL, Planner_total.NT_C <> Intake_code.Intake_C, Planner_total.NT_C) AS "
    "Choice\r\n"
    "FROM Planner_total INNER JOIN NUTR_NAM ON Planner_total.NT_C = NUTR_NAM.NT_C "
    "INNER JOIN Intake_code ON NUTR_NAM.NT_C = Intake_code.NT_C "
    "LEFT JOIN Intake_unit ON NUTR_NAM.NT_C = Intake_unit.NT_C AND NUTR_NAM.UNIT = Intake_unit.UNIT)\r\n";
// The name in table Setting under which the Daily Intake window keeps its person.
const char* const LifeStageSetting = "Daily Intake person";
// The name under which the exports keep the folder they last saved in.
const char* const ExportFolderSetting = "Export folder";

} // namespace

Query savedCategories() {
    return {"select * from Categories"};
}
Query savedItems() {
    return {"select * from Items"};
}
Query savedAmounts() {
    return {"select * from Amounts"};
}
Query savedNutrients() {
    return {"select * from Nutrients"};
}

Query foodSearch(const std::string& text) {
    // The text is the middle of the Like pattern: it can neither end a literal nor change
    // the query.
    return {"SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E "
            "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C "
            "WHERE Food_nam.FD_NM_E Like '*' || ?1 || '*' "
            "ORDER BY Food_nam.FD_NM_E;",
            {text}};
}

Columns foodSearchColumns() {
    return {{"FD_NM_E", "Food Name"}, {"GRP_NM_E", "Food Group"}};
}

Query foodsOfGroup(const std::string& group) {
    return {Items + "WHERE Food_grp.FD_GRP_C Like ?1 " + ItemsOrder, {group}};
}

Query portionsOfFood(const std::string& food) {
    return {Portions + "WHERE Food_nam.FD_C Like ?1 " + PortionsOrder, {food}};
}

Query referenceResults(const std::string& group, const std::string& food, const std::string& factor,
                       bool selectedNutrients) {
    const bool portion = !factor.empty();
    if (!selectedNutrients && portion)
        return {SelectPortion + FromPortionAll +
                    "WHERE (((Food_grp.FD_GRP_C) Like ?1) AND ((Food_nam.FD_C) Like ?2) AND "
                    "((Conv_fac.CONV_FAC) Like ?3)) " +
                    ResultsOrder,
                {group, food, factor}};
    if (!selectedNutrients)
        return {Select100g + From100gAll +
                    "WHERE (((Food_grp.FD_GRP_C) Like ?1) AND ((Food_nam.FD_C) Like ?2)) " + ResultsOrder,
                {group, food}};
    // The factor is compared as a number here, as text in the query for all nutrients. It is
    // bound as the double its text spells: the engine's own reading of a numeric text can be
    // one unit off in the last place, and the factor would then miss its own rows. A text
    // that is no number stays text, which equals no factor.
    if (portion) {
        const auto number = parseNumber(factor);
        return {SelectPortion + FromPortionSelected +
                    "WHERE (((Food_grp.FD_GRP_C) Like ?1) And ((Food_nam.FD_C) Like ?2) And "
                    "((CONV_FAC.CONV_FAC) = ?3)) " +
                    ResultsOrder,
                {group, food, number ? Value(*number) : Value(factor)}};
    }
    return {Select100g + From100gSelected +
                "WHERE (((Food_grp.FD_GRP_C) Like ?1) And ((Food_nam.FD_C) Like ?2)) " + ResultsOrder,
            {group, food}};
}

Columns referenceResultsColumns() {
    return {{"Item", "Item"},
            {"Measure", "Measure"},
            {"Nutrient", "Nutrient"},
            {"Value", "Value", Kind::Number},
            {"UNIT", "UNIT", Kind::Unit}};
}

TableColumns selectedNutrients() {
    return {"SelectN", {"NT_C"}};
}

TableColumns plannerItems() {
    return {"Planner", {"Amount", "CONV_C", "FD_C", "FD_GRP_C"}};
}
Query foodGroups() {
    return {Categories + CategoriesOrder};
}
Query foodGroupsForNewItem() {
    return {Categories + "Where Food_grp.FD_GRP_C <> 3 " + CategoriesOrder};
}
Query foodGroup(const std::string& group) {
    return {Categories + "Where Food_grp.FD_GRP_C = ?1 " + CategoriesOrder, {codeValue(group)}};
}
Query noFoods() {
    return {Items + "WHERE Food_grp.FD_GRP_C = 0 " + ItemsOrder};
}
Query foodOfGroup(const std::string& group, const std::string& food) {
    return {Items + "WHERE Food_grp.FD_GRP_C Like ?1 AND Food_nam.FD_C = ?2 " + ItemsOrder,
            {group, codeValue(food)}};
}
Query portionsOfFoodByKey(const std::string& food) {
    return {Portions + "WHERE Food_nam.FD_C = ?1 " + PortionsOrder, {codeValue(food)}};
}
Query noPortions() {
    return {Portions + "WHERE Food_nam.FD_C = 0 " + PortionsOrder};
}
Query portionOfFood(const std::string& food, const std::string& factor) {
    return {Portions + "WHERE Food_nam.FD_C = ?1 AND Conv_fac.CONV_FAC Like ?2 " + PortionsOrder,
            {codeValue(food), factor}};
}

Query plannerRowCount() {
    return {"SELECT count(*) FROM (select * from Planner)"};
}

Query plannerTotals() {
    return {"SELECT NUTR_NAM.NT_NM_E AS Nutrient, Sum(Planner_total.Value) AS [Value], NUTR_NAM.UNIT\r\n"
            "FROM Planner_total INNER JOIN NUTR_NAM ON Planner_total.NT_C = NUTR_NAM.NT_C\r\n"
            "GROUP BY NUTR_NAM.NT_NM_E, NUTR_NAM.UNIT;\r\n"};
}

Columns plannerTotalsColumns() {
    // The export's header writes the unit's column as "Unit".
    return {{"Nutrient", "Nutrient"}, {"Value", "Value", Kind::Number}, {"UNIT", "UNIT", Kind::Unit, "Unit"}};
}

Query dailyIntake(const Value& lifeStage) {
    return {
        IntakeAmounts +
            "SELECT Amount.Nutrient, Amount.Total, Intake_nutrient.Unit, Intake_value.Reference, "
            "Intake_nutrient.Kind AS Type, round(100 * Amount.Total / Intake_value.Reference) AS Percent, "
            "Intake_value.UL, CASE WHEN Amount.Total > Intake_value.UL THEN 'yes' END AS Above_UL\r\n"
            "FROM Amount INNER JOIN Intake_nutrient ON Amount.Intake_C = Intake_nutrient.NT_C "
            "INNER JOIN Intake_value ON Amount.Intake_C = Intake_value.NT_C AND Intake_value.LS_C = ?1\r\n"
            "WHERE Amount.Choice = 1 AND Amount.Factor IS NOT NULL\r\n"
            "ORDER BY Amount.Nutrient;\r\n",
        {lifeStage}};
}

Columns dailyIntakeColumns() {
    return {{"Nutrient", "Nutrient"},
            {"Total", "Total", Kind::Number},
            {"Unit", "Unit", Kind::Unit},
            {"Reference", "Reference", Kind::Number},
            {"Type", "Type"},
            {"Percent", "Percent", Kind::Number},
            {"UL", "UL", Kind::Number},
            {"Above_UL", "Above UL"}};
}

Query dailyIntakeNotes() {
    return {IntakeAmounts +
            "SELECT Amount.Nutrient, Amount.UNIT, Amount.Factor, Intake_nutrient.Unit\r\n"
            "FROM Amount INNER JOIN Intake_nutrient ON Amount.Intake_C = Intake_nutrient.NT_C\r\n"
            "WHERE Amount.Choice = 1 AND (Amount.Factor IS NULL OR Amount.Factor <> 1 "
            "OR Amount.UNIT <> Intake_nutrient.Unit)\r\n"
            "ORDER BY Amount.Nutrient;\r\n"};
}

Query lifeStages() {
    return {"SELECT LS_C, Name, LS_C = (SELECT Value FROM Setting WHERE Name = ?1) AS Kept FROM Life_stage "
            "ORDER BY LS_C;",
            {LifeStageSetting}};
}

// A setting, by its name and value.
const char* const KeepSetting = "INSERT INTO Setting (Name, Value) VALUES (?1, ?2) ON CONFLICT (Name) DO "
                                "UPDATE SET Value = excluded.Value;";

Query keepLifeStage(const Value& lifeStage) {
    return {KeepSetting, {LifeStageSetting, lifeStage}};
}

Query windowSize(const std::string& window) {
    return {"SELECT Value FROM Setting WHERE Name = ?1;", {window + " size"}};
}

Query keepWindowSize(const std::string& window, const std::string& size) {
    return {KeepSetting, {window + " size", size}};
}

Query energyNutrients() {
    // The nutrient codes of the tables: protein 203, total lipid 204, carbohydrate by
    // difference 205, energy in kcal 208, ethyl alcohol 221.
    return {"SELECT (SELECT Value FROM Planner_total WHERE NT_C = ?1) AS Protein, "
            "(SELECT Value FROM Planner_total WHERE NT_C = ?2) AS Fat, "
            "(SELECT Value FROM Planner_total WHERE NT_C = ?3) AS Carbohydrate, "
            "(SELECT Value FROM Planner_total WHERE NT_C = ?4) AS Alcohol, "
            "(SELECT Value FROM Planner_total WHERE NT_C = ?5) AS Energy;",
            {203, 204, 205, 221, 208}};
}

Query exportFolder() {
    return {"SELECT Value FROM Setting WHERE Name = ?1;", {ExportFolderSetting}};
}

Query keepExportFolder(const std::string& folder) {
    return {"INSERT INTO Setting (Name, Value) VALUES (?1, ?2) ON CONFLICT (Name) DO UPDATE SET Value = "
            "excluded.Value;",
            {ExportFolderSetting, Value(folder)}};
}

Query dataSource() {
    return {"SELECT Name, Release, Publisher, Url FROM Data_source ORDER BY rowid LIMIT 1"};
}

Query gramPortionsComplete() {
    // Each name's foods counted through the measures of that name, which the index on
    // Conv_fac.MSR_C finds at once.
    return {"SELECT (SELECT count(*) FROM Food_nam) = (SELECT count(DISTINCT FD_C) FROM Conv_fac WHERE MSR_C "
            "IN "
            "(SELECT MSR_C FROM Measure WHERE replace(lower(MSR_MN_E), ' ', '') = '1g')) AND "
            "(SELECT count(*) FROM Food_nam) = (SELECT count(DISTINCT FD_C) FROM Conv_fac WHERE MSR_C IN "
            "(SELECT MSR_C FROM Measure WHERE replace(lower(MSR_MN_E), ' ', '') = '100g'))"};
}

Query findableFoods() {
    return {"SELECT Food_nam.FD_C, Food_nam.FD_NM_E, Food_nam.FD_GRP_C, Food_grp.GRP_NM_E "
            "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C;"};
}

Query plannedFoods() {
    return {"SELECT FD_C, count(*), max(rowid) FROM Planner GROUP BY FD_C;"};
}

Query portionsWithFactors(std::int64_t food) {
    return {"SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC "
            "FROM Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C "
            "WHERE Conv_fac.FD_C = ?1 ORDER BY Measure.MSR_MN_E;",
            {food}};
}

Query foodEnergy(std::int64_t food) {
    return {"SELECT (SELECT count(NT_VALUE) FROM Nutr_amt WHERE FD_C = ?1), "
            "(SELECT Nutr_amt.NT_VALUE FROM Nutr_amt INNER JOIN NUTR_NAM ON Nutr_amt.NT_C = NUTR_NAM.NT_C "
            "WHERE Nutr_amt.FD_C = ?1 AND NUTR_NAM.UNIT = 'kcal' AND Nutr_amt.NT_VALUE IS NOT NULL "
            "ORDER BY NUTR_NAM.NT_C LIMIT 1);",
            {food}};
}

} // namespace queries

} // namespace data
