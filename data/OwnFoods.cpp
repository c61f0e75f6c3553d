/*
 * Checks foods a person enters and stores them across the name, value and portion tables, with
 * weights turned into factors of 100 g and back on reading. Saving and updating check the food
 * first, then open a transaction, look for a name already taken, write the rows and commit. The
 * functions that write rows open no transaction and check nothing themselves, so their callers
 * must do both. An update also has the recipes that hold the food recomputed before it commits.
 */
#include "OwnFoods.h"

#include "Connection.h"
#include "Error.h"
#include "Recipes.h"
#include "Value.h"

#include <cmath>

namespace data {

namespace {

// 900 kcal in 100 g is pure fat; no food holds more energy.
constexpr double MostKcal = 900;
// Turns the energy limit into kilojoules: 900 kcal is 3765.6 kJ.
constexpr double KjPerKcal = 4.184;

// Compares ignoring the case of ASCII letters only; other bytes must be equal. It serves portion
// names as well as units.
bool sameUnit(std::string_view unit, std::string_view other) {
    if (unit.size() != other.size())
        return false;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(unit[i]) != lower(other[i]))
            return false;
    }
    return true;
}

std::string amountText(double amount, const std::string& unit) {
    return generalNumberText(amount) + " " + unit;
}

// Returns a reference into the vector given, so the result may be used only as long as that vector
// lives.
const NutrientUnit& nutrientOf(std::int64_t code, const std::vector<NutrientUnit>& nutrients) {
    for (const NutrientUnit& nutrient : nutrients)
        if (nutrient.code == code)
            return nutrient;
    throw Error("The database has no nutrient of code " + std::to_string(code) + ".");
}

void checkValue(const OwnValue& value, const NutrientUnit& nutrient) {
    // This comes first because NaN compares false with everything and would slip through the
    // limits below.
    if (!std::isfinite(value.amount))
        throw Error("The value of " + nutrient.name + " is not a number.");
    if (value.amount < 0)
        throw Error("The value of " + nutrient.name + " cannot be negative.");
    // Only nutrients measured in grams are held to the weight of the food; exactly 100 g passes.
    // Other units of weight, such as mg, have no upper limit here.
    if (sameUnit(nutrient.unit, "g") && value.amount > 100)
        throw Error("The value of " + nutrient.name + " is " + amountText(value.amount, nutrient.unit) +
                    " in 100 g of food: no food holds more than its own weight.");
    const bool kcal = sameUnit(nutrient.unit, "kcal");
    if ((kcal && value.amount > MostKcal) ||
        (sameUnit(nutrient.unit, "kJ") && value.amount > MostKcal * KjPerKcal))
        throw Error("The value of " + nutrient.name + " is " + amountText(value.amount, nutrient.unit) +
                    " in 100 g of food: no food holds more than " +
                    (kcal ? std::string("900 kcal") : amountText(MostKcal * KjPerKcal, nutrient.unit)) + ".");
}

bool hasLineBreakOrTab(std::string_view text) {
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

// The next free code at or above FirstOwnCode in a table's key column.
std::int64_t nextOwnCode(Connection& connection, std::string_view sql) {
    Statement statement = connection.prepare(sql);
    // Binding one less than FirstOwnCode makes that code the lowest possible result. If
    // FirstOwnCode were 1000, a highest code of 800 would give 999 + 1 = 1000, and a highest of
    // 1004 would give 1005. Gaps below the highest code are not filled.
    statement.bind(1, Value(FirstOwnCode - 1));
    statement.step();
    return statement.column(0).toInteger() + 1;
}

// The measure of that text, made when the database has none yet.
std::int64_t measureCode(Connection& connection, const std::string& text) {
    Statement existing =
        connection.prepare("SELECT MSR_C FROM Measure WHERE MSR_MN_E = ?1 ORDER BY MSR_C LIMIT 1");
    // Measures are shared between foods by their text. Should several rows have the same text, the
    // lowest code is taken each time.
    existing.bind(1, Value(text));
    if (existing.step())
        return existing.column(0).toInteger();
    // The coalesce is needed for an empty table, where the inner max is NULL and would make the
    // outer one NULL too.
    const std::int64_t code = nextOwnCode(connection, "SELECT max(coalesce(max(MSR_C), 0), ?1) FROM Measure");
    Statement insert = connection.prepare("INSERT INTO Measure (MSR_C, MSR_MN_E) VALUES (?1, ?2)");
    insert.bind(1, Value(code));
    insert.bind(2, Value(text));
    insert.step();
    return code;
}

// Only inserts: the food must have no rows for these nutrients yet, which is why updateOwnFood
// deletes the old ones first.
void writeValues(Connection& connection, std::int64_t code, const std::vector<OwnValue>& values) {
    Statement amount = connection.prepare("INSERT INTO Nutr_amt (FD_C, NT_C, NT_VALUE) VALUES (?1, ?2, ?3)");
    for (const OwnValue& value : values) {
        amount.bind(1, Value(code));
        amount.bind(2, Value(value.nutrient));
        amount.bind(3, Value(value.amount));
        amount.step();
        // The one prepared statement serves every value, and it must be reset after a step before
        // it can be bound again.
        amount.reset();
    }
}

// Takes factors, not grams: the portion's weight divided by 100. Old portions must be gone
// already, as replaceOwnFoodRows sees to.
void writePortions(Connection& connection, std::int64_t code,
                   const std::vector<std::pair<std::string, double>>& portionFactors) {
    Statement factor = connection.prepare("INSERT INTO Conv_fac (FD_C, MSR_C, CONV_FAC) VALUES (?1, ?2, ?3)");
    for (const auto& [portion, portionFactor] : portionFactors) {
        factor.bind(1, Value(code));
        // May add a row to Measure on the way, so the caller's transaction covers new measures as
        // well.
        factor.bind(2, Value(measureCode(connection, portion)));
        factor.bind(3, Value(portionFactor));
        factor.step();
        factor.reset();
    }
}

} // namespace

std::vector<NutrientUnit> nutrientUnits(Connection& connection) {
    std::vector<NutrientUnit> nutrients;
    Statement statement =
        connection.prepare("SELECT NT_C, NT_NM_E, UNIT FROM NUTR_NAM ORDER BY NT_NM_E, NT_C");
    while (statement.step())
        nutrients.push_back(
            {statement.column(0).toInteger(), statement.column(1).toText(), statement.column(2).toText()});
    return nutrients;
}

// Scales a label's value to 100 g: 5 g in a serving of 40 g gives 5 * 100 / 40 = 12.5 g.
double perHundredGrams(double perServing, double servingGrams) {
    // Written as a negation so that NaN is refused along with zero and negative weights; infinity
    // needs the second test.
    if (!(servingGrams > 0) || !std::isfinite(servingGrams))
        throw Error("The weight of a serving must be more than 0 g.");
    return perServing * 100 / servingGrams;
}

// Throws at the first problem found and changes nothing. It cannot tell whether the name is taken,
// since it sees no stored foods; the callers look that up inside their transaction.
void checkOwnFood(const OwnFood& food, const std::vector<NutrientUnit>& nutrients) {
    if (food.name.find_first_not_of(' ') == std::string::npos)
        throw Error("Please enter the name of the food.");
    if (hasLineBreakOrTab(food.name))
        throw Error("The name of a food cannot hold a tab or a line break.");
    for (const OwnValue& value : food.values)
        checkValue(value, nutrientOf(value.nutrient, nutrients));
    // The two portions that every own food is given on saving count as listed already, so a
    // person's "100 G" is refused as a duplicate.
    std::vector<std::string> seen{"1 g", "100 g"};
    for (const OwnPortion& portion : food.portions) {
        if (portion.name.find_first_not_of(' ') == std::string::npos)
            throw Error("Please enter the name of every portion.");
        if (hasLineBreakOrTab(portion.name))
            throw Error("The name of a portion cannot hold a tab or a line break.");
        if (!(portion.grams > 0) || !std::isfinite(portion.grams))
            throw Error("The weight of the portion \"" + portion.name + "\" must be more than 0 g.");
        for (const std::string& name : seen)
            if (sameUnit(name, portion.name))
                throw Error("The portion \"" + portion.name + "\" is listed twice.");
        seen.push_back(portion.name);
    }
}

// Returns the name as stored, or nothing when it is free. The food of the code except is passed
// over, so that an update that keeps its name does not clash with itself.
std::optional<std::string> ownFoodNamed(Connection& connection, std::string_view name, std::int64_t except) {
    Statement statement = connection.prepare("SELECT Food_nam.FD_NM_E FROM Own_food INNER JOIN Food_nam ON "
                                             "Food_nam.FD_C = Own_food.FD_C WHERE Food_nam.FD_NM_E = ?1 "
                                             "AND Food_nam.FD_C IS NOT ?2 ORDER BY Food_nam.FD_C LIMIT 1");
    statement.bind(1, Value(name));
    statement.bind(2, Value(except));
    if (statement.step())
        return statement.column(0).toText();
    return std::nullopt;
}

// Looks at all of Food_nam, not just own foods, so the code is new among both. Once the food with
// the highest code is deleted, its code can be given again; rows left behind for it would then
// belong to the new food.
std::int64_t nextOwnFoodCode(Connection& connection) {
    return nextOwnCode(connection, "SELECT max(coalesce(max(FD_C), 0), ?1) FROM Food_nam");
}

// Expects a code without rows in these tables, and portionFactors that include "1 g" and "100 g",
// as it adds neither.
void writeOwnFoodRows(Connection& connection, std::int64_t code, const std::string& name,
                      const std::vector<OwnValue>& values,
                      const std::vector<std::pair<std::string, double>>& portionFactors) {
    // The group for own foods is made with the first one; later calls find it there and leave it
    // as it is.
    Statement group = connection.prepare(
        "INSERT INTO Food_grp (FD_GRP_C, GRP_NM_E) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
    group.bind(1, Value(OwnFoodGroup));
    group.bind(2, Value(std::string(OwnFoodGroupName)));
    group.step();

    Statement food = connection.prepare("INSERT INTO Food_nam (FD_C, FD_NM_E, FD_GRP_C) VALUES (?1, ?2, ?3)");
    food.bind(1, Value(code));
    food.bind(2, Value(name));
    food.bind(3, Value(OwnFoodGroup));
    food.step();
    Statement own = connection.prepare("INSERT INTO Own_food (FD_C) VALUES (?1)");
    own.bind(1, Value(code));
    own.step();

    writeValues(connection, code, values);
    writePortions(connection, code, portionFactors);
}

// Leaves the nutrient values alone: the caller must replace them, as updateOwnFood does after this
// call.
void replaceOwnFoodRows(Connection& connection, std::int64_t code, const std::string& name,
                        const std::vector<std::pair<std::string, double>>& portionFactors) {
    // The last condition skips the write when the name is unchanged. IS NOT, unlike <>, also holds
    // when the stored name is NULL.
    Statement rename =
        connection.prepare("UPDATE Food_nam SET FD_NM_E = ?2 WHERE FD_C = ?1 AND FD_NM_E IS NOT ?2");
    rename.bind(1, Value(code));
    rename.bind(2, Value(name));
    rename.step();
    // The portions are all deleted and written anew, so one that the person removed or renamed
    // leaves no factor behind. Its measure stays in Measure, where other foods may use it.
    Statement portions = connection.prepare("DELETE FROM Conv_fac WHERE FD_C = ?1");
    portions.bind(1, Value(code));
    portions.step();
    writePortions(connection, code, portionFactors);
}

std::int64_t saveOwnFood(Connection& connection, const OwnFood& food) {
    checkOwnFood(food, nutrientUnits(connection));
    // The name check and the choice of the code stand in the same transaction as the inserts that
    // depend on them. An error thrown from here on leaves before the commit.
    Transaction transaction(connection);
    if (const auto first = ownFoodNamed(connection, food.name))
        throw Error("There is already a food of your own named \"" + *first +
                    "\". Please choose another name.");
    const std::int64_t code = nextOwnFoodCode(connection);
    // The factor scales 100 g to the portion, as the importer stores it.
    std::vector<std::pair<std::string, double>> factors{{"1 g", 0.01}, {"100 g", 1}};
    // A slice of 35 g is stored as 0.35, which multiplied by a value per 100 g gives the value of
    // the slice.
    for (const OwnPortion& portion : food.portions)
        factors.emplace_back(portion.name, portion.grams / 100);
    writeOwnFoodRows(connection, code, food.name, food.values, factors);
    transaction.commit();
    return code;
}

// Reads recipes too, since it asks only for a row in Own_food; they come back as plain foods with
// their stored values.
OwnFood readOwnFood(Connection& connection, std::int64_t code) {
    OwnFood food;
    Statement name = connection.prepare("SELECT Food_nam.FD_NM_E FROM Own_food JOIN Food_nam ON "
                                        "Food_nam.FD_C = Own_food.FD_C WHERE Own_food.FD_C = ?1");
    name.bind(1, Value(code));
    if (!name.step())
        throw Error("The database has no food of your own of code " + std::to_string(code) + ".");
    food.name = name.column(0).toText();
    // NULL amounts are left out, so a nutrient missing from values is unknown and not 0.
    Statement values = connection.prepare(
        "SELECT NT_C, NT_VALUE FROM Nutr_amt WHERE FD_C = ?1 AND NT_VALUE IS NOT NULL ORDER BY NT_C");
    values.bind(1, Value(code));
    while (values.step())
        food.values.push_back({values.column(0).toInteger(), values.column(1).toDouble()});
    // The two fixed portions are left out because saving adds them itself and checkOwnFood would
    // refuse them as listed twice. The factor times 100 gives the grams again: 0.35 becomes 35.
    Statement portions = connection.prepare(
        "SELECT Measure.MSR_MN_E, Conv_fac.CONV_FAC FROM Conv_fac JOIN Measure ON Measure.MSR_C = "
        "Conv_fac.MSR_C WHERE Conv_fac.FD_C = ?1 AND Measure.MSR_MN_E NOT IN ('1 g', '100 g') "
        "ORDER BY Conv_fac.CONV_FAC, Measure.MSR_MN_E");
    portions.bind(1, Value(code));
    while (portions.step())
        food.portions.push_back({portions.column(0).toText(), portions.column(1).toDouble() * 100});
    return food;
}

void updateOwnFood(Connection& connection, std::int64_t code, const OwnFood& food) {
    checkOwnFood(food, nutrientUnits(connection));
    Transaction transaction(connection);
    // Passing the code keeps the food's own present name from counting as taken.
    if (const auto first = ownFoodNamed(connection, food.name, code))
        throw Error("There is already a food of your own named \"" + *first +
                    "\". Please choose another name.");
    // Tested before any row is written, since values typed in for a recipe would contradict those
    // worked out from its ingredients.
    if (isRecipe(connection, code))
        throw Error("\"" + food.name + "\" is a recipe: its values come from its ingredients.");
    std::vector<std::pair<std::string, double>> factors{{"1 g", 0.01}, {"100 g", 1}};
    for (const OwnPortion& portion : food.portions)
        factors.emplace_back(portion.name, portion.grams / 100);
    replaceOwnFoodRows(connection, code, food.name, factors);
    // Deleting all the old values first makes a value the person cleared unknown again, and keeps
    // the inserts from meeting rows for the same nutrient.
    Statement gone = connection.prepare("DELETE FROM Nutr_amt WHERE FD_C = ?1");
    gone.bind(1, Value(code));
    gone.step();
    writeValues(connection, code, food.values);
    // Follows the new values and portions, which the recipes are to be worked out from, and comes
    // before the commit, so that the food and the recipes holding it change together.
    recomputeRecipesHolding(connection, code);
    transaction.commit();
}

} // namespace data
