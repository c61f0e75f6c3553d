#include "Queries.h"

#include "JetLike.h"
#include "RecordSet.h"
#include "Translatable.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace data {

Statement prepare(Connection& connection, const Query& query) {
    Statement statement = connection.prepare(query.sql);
    for (std::size_t i = 0; i < query.parameters.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, query.parameters[i]);
    return statement;
}

namespace {

std::vector<int> columnFields(const auto& fieldIndex, const Columns& columns) {
    std::vector<int> fields;
    fields.reserve(columns.size());
    for (const Column& column : columns) {
        const int field = fieldIndex(column.field);
        if (field < 0)
            throw Error("The column \"" + column.header + "\" shows the field \"" + column.field +
                        "\", which the rows do not have.");
        fields.push_back(field);
    }
    return fields;
}

} // namespace

std::vector<int> columnFields(const RecordSet& rows, const Columns& columns) {
    return columnFields([&rows](const std::string& field) { return rows.fieldIndex(field); }, columns);
}

std::vector<int> columnFields(const std::vector<std::string>& fieldNames, const Columns& columns) {
    return columnFields(
        [&fieldNames](const std::string& field) {
            const auto found = std::ranges::find(fieldNames, field);
            return found == fieldNames.end() ? -1 : static_cast<int>(found - fieldNames.begin());
        },
        columns);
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

// The code as the whole number it spells when Like on an integer column matches exactly the
// rows of that number: the text is the number's own text form ("12", "-3"), which the column's
// index then finds at once. "012", "1.0", "1*" or " 1" stay for Like, which matches them as
// it always has.
std::optional<std::int64_t> wholeCode(const std::string& code) {
    const std::size_t digits = !code.empty() && code[0] == '-' ? 1 : 0;
    if (code.size() == digits || code.size() > digits + 19 ||
        code.find_first_not_of("0123456789", digits) != std::string::npos ||
        (code[digits] == '0' && code.size() > digits + 1) || code == "-0")
        return std::nullopt;
    try {
        return static_cast<std::int64_t>(std::stoll(code));
    } catch (const std::exception&) {
        return std::nullopt; // out of range
    }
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
// An item of the diary from a table of planner rows: its portion's name is that of the
// food's measure of the same factor, the first by name when two share it.
const std::string DiaryItemColumns =
    "coalesce(Meal, 4) AS Meal, Amount, CONV_C, Item.FD_C, Item.FD_GRP_C, Food_nam.FD_NM_E, "
    "(SELECT Measure.MSR_MN_E FROM Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C "
    "WHERE Conv_fac.FD_C = Item.FD_C AND Conv_fac.CONV_FAC = Item.CONV_C ORDER BY Measure.MSR_MN_E LIMIT 1) "
    "AS Portion, "
    "(SELECT Nutr_amt.NT_VALUE * (Item.CONV_C * Item.Amount) FROM Nutr_amt WHERE Nutr_amt.FD_C = Item.FD_C "
    "AND Nutr_amt.NT_C = 208) AS Energy ";
const std::string OpenDayItems =
    "SELECT Item.rowid AS Id, " + DiaryItemColumns +
    "FROM Planner AS Item LEFT JOIN Planner_meal ON Planner_meal.Id = Item.rowid "
    "LEFT JOIN Food_nam ON Food_nam.FD_C = Item.FD_C ";
// Energy, protein, fat and carbohydrate.
const std::string DayNutrients = "(208, 203, 204, 205)";
const char* const MealSetting = "Diary meal";

// The name in table Setting under which the Daily Intake window keeps its person.
const char* const LifeStageSetting = "Daily Intake person";
// The names under which the Daily Intake window keeps what the energy requirement is
// reckoned from, this followed by the input's name.
const char* const EnergyInputSetting = "Daily Intake energy ";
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

namespace {

// The name search's rows and the test that picks them, for the whole list and for its pages.
const std::string SearchedFoods =
    "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C ";
const std::string NameLike = "Food_nam.FD_NM_E Like '*' || ?1 || '*' ";
const std::string InNameIndex =
    "Food_nam.FD_C IN (SELECT rowid FROM Food_name_index WHERE Food_name_index MATCH ?2) AND ";

// The literal runs of the pattern pick the foods through the name index first, so Like
// reads only the names that hold them; a pattern without a run of three characters ("a",
// "*", "t?a") matches every name. Empty when there is no such run.
std::vector<std::string> nameIndexRuns(const std::string& text) {
    return JetPattern("*" + text + "*").literalRuns(3);
}

std::string nameIndexMatch(const std::string& text) {
    return trigramMatch(nameIndexRuns(text));
}

// The runs of three characters of the runs, as the name index keeps them (in small letters),
// as a JSON list.
std::string trigramList(const std::vector<std::string>& runs) {
    std::string list = "[";
    for (const std::string& run : runs)
        for (std::size_t i = 0; i + 3 <= run.size(); ++i) {
            list += list.size() == 1 ? "\"" : ",\"";
            for (const char c : run.substr(i, 3)) {
                if (c == '"' || c == '\\')
                    list.push_back('\\');
                list.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            }
            list.push_back('"');
        }
    return list + "]";
}

// The foods that the name index gives for the two rarest runs of three characters of the
// pattern (?3, a JSON list) by the importer's count of the foods of each (Food_name_trigram),
// or for every literal run of the pattern (?2) when the count has none of them. The index
// reads the foods of every run it is asked for, so a common run ("qui" of "quinoa") would
// cost more than the rest of the search; Like then tests the names the two runs give.
const std::string InRarestRuns =
    "Food_nam.FD_C IN (SELECT rowid FROM Food_name_index WHERE Food_name_index MATCH coalesce("
    "(SELECT '(' || group_concat('\"' || replace(Trigram, '\"', '\"\"') || '\"', ' AND ') || ') OR \"' || "
    "char(1, 1, 1) || '\"' FROM (SELECT Trigram FROM Food_name_trigram WHERE Trigram IN "
    "(SELECT value FROM json_each(?3)) ORDER BY Foods LIMIT 2)), ?2)) AND ";

} // namespace

Query foodSearch(const std::string& text) {
    // The text is the middle of the Like pattern: it can neither end a literal nor change
    // the query.
    const std::string match = nameIndexMatch(text);
    if (match.empty())
        return {"SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E " + SearchedFoods + "WHERE " + NameLike +
                    "ORDER BY Food_nam.FD_NM_E;",
                {text}};
    return {"SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E " + SearchedFoods + "WHERE " + InNameIndex +
                NameLike + "ORDER BY Food_nam.FD_NM_E;",
            {text, match}};
}

PagedQuery foodSearchInPages(const std::string& text) {
    // Names that compare equal follow in the order of their codes, as in the names' index
    // (Food_nam_by_name), which a pattern that the name index cannot narrow walks in order,
    // stopping at the end of the page.
    const std::vector<std::string> runs = nameIndexRuns(text);
    const std::string select = "SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E, Food_nam.FD_C " + SearchedFoods +
                               "WHERE " + (runs.empty() ? "" : InRarestRuns) + NameLike;
    std::vector<Value> parameters = {text};
    if (!runs.empty()) {
        parameters.emplace_back(trigramMatch(runs));
        parameters.emplace_back(trigramList(runs));
    }
    const auto parameter = [next = static_cast<int>(parameters.size()) + 1](int offset) {
        return "?" + std::to_string(next + offset);
    };
    const std::string order = "ORDER BY Food_nam.FD_NM_E, Food_nam.FD_C LIMIT ";
    return {{select + order + parameter(0), parameters},
            {select + "AND (Food_nam.FD_NM_E, Food_nam.FD_C) > (" + parameter(0) + ", " + parameter(1) +
                 ") " + order + parameter(2),
             parameters},
            {"FD_NM_E", "FD_C"}};
}

std::string trigramMatch(const std::vector<std::string>& runs) {
    // Each run a phrase in double quotes, a quote in it doubled: the index then takes every
    // other character as itself, "AND", "*" and "^" too. The names that the index cannot
    // read whole (upgrade 10) stand in it as three characters 1, which match always.
    if (runs.empty())
        return {};
    std::string match = "(";
    for (const std::string& run : runs) {
        match += match.size() == 1 ? "\"" : " AND \"";
        for (const char c : run) {
            match.push_back(c);
            if (c == '"')
                match.push_back('"');
        }
        match.push_back('"');
    }
    return match + ") OR \"\x01\x01\x01\"";
}

Columns foodSearchColumns() {
    return {{"FD_NM_E", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Food Name")},
            {"GRP_NM_E", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Food Group")}};
}

Query foodsOfGroup(const std::string& group) {
    if (const auto code = wholeCode(group))
        return {Items + "WHERE Food_grp.FD_GRP_C = ?1 " + ItemsOrder, {*code}};
    return {Items + "WHERE Food_grp.FD_GRP_C Like ?1 " + ItemsOrder, {group}};
}

PagedQuery foodsOfGroupInPages(const std::string& group) {
    // Names that compare equal keep the order of their codes, as in the group's name index.
    const std::string order = "ORDER BY Food_nam.FD_NM_E, Food_nam.FD_C LIMIT ";
    const std::string after = "AND (Food_nam.FD_NM_E, Food_nam.FD_C) > (?2, ?3) ";
    const std::vector<std::string> keys = {"FD_NM_E", "FD_C"};
    if (const auto code = wholeCode(group))
        return {{Items + "WHERE Food_grp.FD_GRP_C = ?1 " + order + "?2", {*code}},
                {Items + "WHERE Food_grp.FD_GRP_C = ?1 " + after + order + "?4", {*code}},
                keys};
    return {{Items + "WHERE Food_grp.FD_GRP_C Like ?1 " + order + "?2", {group}},
            {Items + "WHERE Food_grp.FD_GRP_C Like ?1 " + after + order + "?4", {group}},
            keys};
}

Query portionsOfFood(const std::string& food) {
    if (const auto code = wholeCode(food))
        return {Portions + "WHERE Food_nam.FD_C = ?1 " + PortionsOrder, {*code}};
    return {Portions + "WHERE Food_nam.FD_C Like ?1 " + PortionsOrder, {food}};
}

Query referenceResults(const std::string& group, const std::string& food, const std::string& factor,
                       bool selectedNutrients) {
    const bool portion = !factor.empty();
    // The food picked in the window is a code the program put there: found by its index.
    const auto foodCode = wholeCode(food);
    const Value foodValue = foodCode ? Value(*foodCode) : Value(food);
    const std::string foodTest = foodCode ? "((Food_nam.FD_C) = ?2)" : "((Food_nam.FD_C) Like ?2)";
    if (!selectedNutrients && portion)
        return {SelectPortion + FromPortionAll + "WHERE (((Food_grp.FD_GRP_C) Like ?1) AND " + foodTest +
                    " AND ((Conv_fac.CONV_FAC) Like ?3)) " + ResultsOrder,
                {group, foodValue, factor}};
    if (!selectedNutrients)
        return {Select100g + From100gAll + "WHERE (((Food_grp.FD_GRP_C) Like ?1) AND " + foodTest + ") " +
                    ResultsOrder,
                {group, foodValue}};
    // The factor is compared as a number here, as text in the query for all nutrients. It is
    // bound as the double its text spells: the engine's own reading of a numeric text can be
    // one unit off in the last place, and the factor would then miss its own rows. A text
    // that is no number stays text, which equals no factor.
    if (portion) {
        const auto number = parseNumber(factor);
        return {SelectPortion + FromPortionSelected + "WHERE (((Food_grp.FD_GRP_C) Like ?1) And " + foodTest +
                    " And ((CONV_FAC.CONV_FAC) = ?3)) " + ResultsOrder,
                {group, foodValue, number ? Value(*number) : Value(factor)}};
    }
    return {Select100g + From100gSelected + "WHERE (((Food_grp.FD_GRP_C) Like ?1) And " + foodTest + ") " +
                ResultsOrder,
            {group, foodValue}};
}

Columns referenceResultsColumns() {
    return {{"Item", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Item")},
            {"Measure", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Measure")},
            {"Nutrient", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Nutrient")},
            {"Value", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Value"), Kind::Number},
            {"UNIT", NUTRIDEX_TRANSLATE_NOOP("data::queries", "UNIT"), Kind::Unit}};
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
    if (const auto code = wholeCode(group))
        return {Items + "WHERE Food_grp.FD_GRP_C = ?1 AND Food_nam.FD_C = ?2 " + ItemsOrder,
                {*code, codeValue(food)}};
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
    return {{"Nutrient", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Nutrient")},
            {"Value", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Value"), Kind::Number},
            {"UNIT", NUTRIDEX_TRANSLATE_NOOP("data::queries", "UNIT"), Kind::Unit, "Unit"}};
}

Query dailyIntake(const Value& lifeStage, const Value& energyReference, const Value& energyKind,
                  const std::string& energyName, const Value& energyMissing) {
    // The nutrients' part comes first in the text, so the order by name keeps the names'
    // own collation; the energy row is sorted before it. Energy in kcal is code 208.
    return {
        IntakeAmounts +
            "SELECT 1 AS Part, Amount.Nutrient, Amount.Total, Intake_nutrient.Unit, Intake_value.Reference, "
            "Intake_nutrient.Kind AS Type, round(100 * Amount.Total / Intake_value.Reference) AS Percent, "
            "Intake_value.UL, CASE WHEN Amount.Total > Intake_value.UL THEN 'yes' END AS Above_UL\r\n"
            "FROM Amount INNER JOIN Intake_nutrient ON Amount.Intake_C = Intake_nutrient.NT_C "
            "INNER JOIN Intake_value ON Amount.Intake_C = Intake_value.NT_C AND Intake_value.LS_C = ?1\r\n"
            "WHERE Amount.Choice = 1 AND Amount.Factor IS NOT NULL\r\n"
            "UNION ALL SELECT 0, ?3, Energy.Total, 'kcal', coalesce(?2, ?5), ?4, "
            "round(100 * Energy.Total / ?2), NULL, NULL "
            "FROM (SELECT (SELECT Value FROM Planner_total WHERE NT_C = 208) AS Total) AS Energy\r\n"
            "ORDER BY Part, Nutrient;\r\n",
        {lifeStage, energyReference, energyName, energyKind, energyMissing}};
}

Columns dailyIntakeColumns() {
    return {{"Nutrient", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Nutrient")},
            {"Total", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Total"), Kind::Number},
            {"Unit", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Unit"), Kind::Unit},
            {"Reference", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Reference"), Kind::Number},
            {"Type", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Type")},
            {"Percent", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Percent"), Kind::Number},
            {"UL", NUTRIDEX_TRANSLATE_NOOP("data::queries", "UL"), Kind::Number},
            {"Above_UL", NUTRIDEX_TRANSLATE_NOOP("data::queries", "Above UL")}};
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

Query energyInputs() {
    return {"SELECT Name, Value FROM Setting WHERE Name IN (?1, ?2, ?3, ?4, ?5, ?6);",
            {EnergyInputSetting + std::string("age"), EnergyInputSetting + std::string("height"),
             EnergyInputSetting + std::string("weight"), EnergyInputSetting + std::string("activity"),
             EnergyInputSetting + std::string("stage"), EnergyInputSetting + std::string("target")}};
}

Query keepEnergyInput(const std::string& input, const Value& value) {
    if (value.isNull())
        return {"DELETE FROM Setting WHERE Name = ?1;", {EnergyInputSetting + input}};
    return {KeepSetting, {EnergyInputSetting + input, value}};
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

Query diaryOpenDayItems() {
    return {OpenDayItems + "ORDER BY coalesce(Meal, 4), Item.rowid;"};
}

Query diaryDayItems(const std::string& day) {
    return {"SELECT Item.Id, " + DiaryItemColumns +
                "FROM Diary_item AS Item LEFT JOIN Food_nam ON Food_nam.FD_C = Item.FD_C WHERE Item.Day = ?1 "
                "ORDER BY Meal, Item.Position;",
            {day}};
}

Query diaryOpenDayItem(std::int64_t id) {
    return {OpenDayItems + "WHERE Item.rowid = ?1;", {id}};
}

// The range's first and last days are bound past every parameter of the queries it is put
// into.
constexpr std::size_t RangeParameters = 10;
const std::string RangeTotal =
    "Range_item AS (SELECT Day, Amount, CONV_C, FD_C FROM Diary_item WHERE Day BETWEEN ?11 AND ?12 "
    "UNION ALL SELECT Diary_open.Day, Amount, CONV_C, FD_C FROM Planner, Diary_open "
    "WHERE Diary_open.Day BETWEEN ?11 AND ?12), "
    // Each food's parts summed first: a range plans the same foods again and again.
    "Range_total AS (SELECT Nutr_amt.NT_C, sum(Nutr_amt.NT_VALUE * Food.Part) / "
    "(SELECT count(DISTINCT Day) FROM Range_item) AS Value "
    "FROM (SELECT FD_C, sum(CONV_C * Amount) AS Part FROM Range_item GROUP BY FD_C) AS Food "
    "INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Food.FD_C GROUP BY Nutr_amt.NT_C)";

namespace {

// Binds the range's days to ?11 and ?12, the parameters RangeTotal reads them from.
void bindRange(Query& query, const DayRange& range) {
    query.parameters.resize(RangeParameters);
    query.parameters.push_back(Value(range.first));
    query.parameters.push_back(Value(range.last));
}

} // namespace

Query overRange(Query query, const std::optional<DayRange>& range) {
    if (!range)
        return query;
    for (std::size_t at = query.sql.find("Planner_total"); at != std::string::npos;
         at = query.sql.find("Planner_total", at))
        query.sql.replace(at, std::strlen("Planner_total"), "Range_total");
    const std::string with = "WITH ";
    if (query.sql.starts_with(with))
        query.sql.insert(with.size(), RangeTotal + ", ");
    else
        query.sql.insert(0, with + RangeTotal + " ");
    bindRange(query, *range);
    return query;
}

Query nutrientsWithIntake() {
    return {"SELECT NUTR_NAM.NT_C, NUTR_NAM.NT_NM_E FROM NUTR_NAM INNER JOIN Intake_unit "
            "ON Intake_unit.NT_C = NUTR_NAM.NT_C AND Intake_unit.UNIT = NUTR_NAM.UNIT ORDER BY "
            "NUTR_NAM.NT_NM_E;"};
}

Query nutrientByDay(std::int64_t nutrient, const DayRange& range) {
    Query query{
        "WITH " + RangeTotal +
            " SELECT Range_item.Day, sum(Nutr_amt.NT_VALUE * (Range_item.CONV_C * Range_item.Amount)) * "
            "(SELECT Intake_unit.Factor FROM NUTR_NAM INNER JOIN Intake_unit ON Intake_unit.NT_C = "
            "NUTR_NAM.NT_C AND Intake_unit.UNIT = NUTR_NAM.UNIT WHERE NUTR_NAM.NT_C = ?1) "
            "FROM Range_item LEFT JOIN Nutr_amt ON Nutr_amt.FD_C = Range_item.FD_C AND Nutr_amt.NT_C = ?1 "
            "GROUP BY Range_item.Day ORDER BY Range_item.Day;",
        {nutrient}};
    bindRange(query, range);
    return query;
}

Query nutrientIntake(std::int64_t nutrient, const Value& lifeStage) {
    return {"SELECT Intake_nutrient.Unit, Intake_nutrient.Kind, Intake_value.Reference, Intake_value.UL "
            "FROM Intake_code INNER JOIN Intake_nutrient ON Intake_nutrient.NT_C = Intake_code.Intake_C "
            "INNER JOIN Intake_value ON Intake_value.NT_C = Intake_code.Intake_C AND Intake_value.LS_C = ?2 "
            "WHERE Intake_code.NT_C = ?1;",
            {nutrient, lifeStage}};
}

Query diaryOpenDayTotals() {
    return {"SELECT NT_C, Value FROM Planner_total WHERE NT_C IN " + DayNutrients + ";"};
}

Query diaryDayTotals(const std::string& day) {
    return {"SELECT Nutr_amt.NT_C, sum(Nutr_amt.NT_VALUE * (Diary_item.CONV_C * Diary_item.Amount)) "
            "FROM Diary_item INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Diary_item.FD_C "
            "WHERE Diary_item.Day = ?1 AND Nutr_amt.NT_C IN " +
                DayNutrients + " GROUP BY Nutr_amt.NT_C;",
            {day}};
}

Query diaryDaysWithItems(const std::string& first, const std::string& last) {
    return {"SELECT DISTINCT Day FROM Diary_item WHERE Day BETWEEN ?1 AND ?2 "
            "UNION SELECT Day FROM Diary_open WHERE Day BETWEEN ?1 AND ?2 "
            "AND EXISTS (SELECT 1 FROM Planner) ORDER BY 1;",
            {first, last}};
}

Query diaryOpenDay() {
    return {"SELECT Day FROM Diary_open;"};
}

Query keepDiaryOpenDay(const std::string& day) {
    return {
        "INSERT INTO Diary_open (Id, Day) VALUES (1, ?1) ON CONFLICT (Id) DO UPDATE SET Day = excluded.Day;",
        {day}};
}

Query diaryMeal() {
    return {"SELECT Value FROM Setting WHERE Name = ?1;", {MealSetting}};
}

Query keepDiaryMeal(int meal) {
    return {KeepSetting, {MealSetting, static_cast<std::int64_t>(meal)}};
}

Query forgetDiaryMeal() {
    return {"DELETE FROM Setting WHERE Name = ?1;", {MealSetting}};
}

Query diaryStoreOpenDay(const std::string& day) {
    return {"INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
            "SELECT ?1, coalesce(Planner_meal.Meal, 4), "
            "(SELECT coalesce(max(Position), 0) FROM Diary_item WHERE Day = ?1) + "
            "row_number() OVER (ORDER BY Planner.rowid), Amount, CONV_C, FD_C, FD_GRP_C "
            "FROM Planner LEFT JOIN Planner_meal ON Planner_meal.Id = Planner.rowid ORDER BY Planner.rowid;",
            {day}};
}

Query diaryItemsToOpen(const std::string& day) {
    return {
        "SELECT Meal, Amount, CONV_C, FD_C, FD_GRP_C FROM Diary_item WHERE Day = ?1 ORDER BY Position, Id;",
        {day}};
}

Query diaryRemoveDay(const std::string& day) {
    return {"DELETE FROM Diary_item WHERE Day = ?1;", {day}};
}

Query diaryKeepStep(const std::string& day, const std::string& action) {
    return {"INSERT INTO Diary_step (Day, Action) VALUES (?1, ?2);", {day, action}};
}

Query diaryKeepOpenDayItems(std::int64_t step) {
    return {"INSERT INTO Diary_step_item (Step, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
            "SELECT ?1, coalesce(Planner_meal.Meal, 4), Planner.rowid, Amount, CONV_C, FD_C, FD_GRP_C "
            "FROM Planner LEFT JOIN Planner_meal ON Planner_meal.Id = Planner.rowid;",
            {step}};
}

Query diaryKeepDayItems(std::int64_t step, const std::string& day) {
    return {"INSERT INTO Diary_step_item (Step, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
            "SELECT ?1, Meal, row_number() OVER (ORDER BY Position, Id), Amount, CONV_C, FD_C, FD_GRP_C "
            "FROM Diary_item WHERE Day = ?2 ORDER BY Position, Id;",
            {step, day}};
}

Query diaryInsertItem(const std::string& day, int meal, double amount, double factor, std::int64_t food,
                      std::int64_t group) {
    return {"INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
            "SELECT ?1, ?2, coalesce(max(Position), 0) + 1, ?3, ?4, ?5, ?6 FROM Diary_item WHERE Day = ?1;",
            {day, static_cast<std::int64_t>(meal), amount, factor, food, group}};
}

Query diaryLastStep() {
    return {"SELECT Step, Day, Action FROM Diary_step ORDER BY Step DESC LIMIT 1;"};
}

Query diaryStepItems(std::int64_t step) {
    return {
        "SELECT Meal, Amount, CONV_C, FD_C, FD_GRP_C FROM Diary_step_item WHERE Step = ?1 ORDER BY Position;",
        {step}};
}

Query diaryRemoveStepItems(std::int64_t step) {
    return {"DELETE FROM Diary_step_item WHERE Step = ?1;", {step}};
}

Query diaryRemoveStep(std::int64_t step) {
    return {"DELETE FROM Diary_step WHERE Step = ?1;", {step}};
}

Query diaryOldStepItems() {
    return {"DELETE FROM Diary_step_item WHERE Step <= (SELECT max(Step) - 50 FROM Diary_step);"};
}

Query diaryOldSteps() {
    return {"DELETE FROM Diary_step WHERE Step <= (SELECT max(Step) - 50 FROM Diary_step);"};
}

Query plannerInsert(double amount, double factor, std::int64_t food, std::int64_t group) {
    return {"INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) VALUES (?1, ?2, ?3, ?4);",
            {amount, factor, food, group}};
}

Query plannerMealOfLastInsert(int meal) {
    return {"UPDATE Planner_meal SET Meal = ?1 WHERE Id = last_insert_rowid();",
            {static_cast<std::int64_t>(meal)}};
}

Query plannerChange(std::int64_t id, double amount, double factor) {
    return {"UPDATE Planner SET Amount = ?2, CONV_C = ?3 WHERE rowid = ?1;", {id, amount, factor}};
}

Query plannerMealChange(std::int64_t id, int meal) {
    return {"INSERT OR REPLACE INTO Planner_meal (Id, Meal) VALUES (?1, ?2);",
            {id, static_cast<std::int64_t>(meal)}};
}

Query plannerDelete(std::int64_t id) {
    return {"DELETE FROM Planner WHERE rowid = ?1;", {id}};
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
    return {"SELECT Food_nam.FD_C, Food_nam.FD_NM_E, Food_nam.FD_GRP_C "
            "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C "
            "ORDER BY Food_nam.FD_NM_E, Food_nam.FD_C;"};
}

Query foodCount() {
    return {"SELECT count(*) FROM Food_nam;"};
}

Query foodGroupNames() {
    return {"SELECT FD_GRP_C, GRP_NM_E FROM Food_grp ORDER BY FD_GRP_C;"};
}

Query foodName(std::int64_t food) {
    return {"SELECT FD_NM_E FROM Food_nam WHERE FD_C = ?1;", {food}};
}

Query foodNamed(const std::string& name, const std::string& groupName) {
    // "=" on the name as its column compares (ignoring case) lets the index of the group's
    // names find it; the second "=" takes the name exactly.
    return {"SELECT Food_nam.FD_C FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C "
            "WHERE Food_grp.GRP_NM_E = ?2 COLLATE BINARY AND Food_nam.FD_NM_E = ?1 "
            "AND Food_nam.FD_NM_E = ?1 COLLATE BINARY ORDER BY Food_nam.FD_C LIMIT 1;",
            {name, groupName}};
}

Query foodsWithWords(const std::string& match) {
    return {"SELECT rowid FROM Food_word_index WHERE Food_word_index MATCH ?1;", {match}};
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
