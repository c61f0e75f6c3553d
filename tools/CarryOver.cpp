#include "CarryOver.h"

#include "ImportError.h"
#include "data/Connection.h"
#include "data/Diary.h"
#include "data/Error.h"
#include "data/OwnFoods.h"
#include "data/PlannerTotals.h"
#include "data/Queries.h"
#include "data/Recipes.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace importer {

namespace {

// An amount or factor stored as infinity by an earlier version made every total of the
// planner fail; the new database refuses it.
bool hasFiniteAmount(const data::Value& amount, const data::Value& factor) {
    return amount.isNumber() && factor.isNumber() && std::isfinite(amount.toDouble() * factor.toDouble());
}

bool hasTable(data::Connection& connection, const char* name) {
    auto table = connection.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?");
    table.bind(1, data::Value(std::string(name)));
    return table.step() && table.column(0).toInteger() > 0;
}

template <std::size_t N>
std::vector<std::array<data::Value, N>> rowsOf(data::Connection& connection, const char* sql) {
    std::vector<std::array<data::Value, N>> rows;
    auto query = connection.prepare(sql);
    while (query.step()) {
        std::array<data::Value, N> row;
        for (std::size_t i = 0; i < N; ++i)
            row[i] = query.column(static_cast<int>(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

template <std::size_t N> void insert(data::Statement& statement, const std::array<data::Value, N>& row) {
    for (std::size_t i = 0; i < N; ++i)
        statement.bind(static_cast<int>(i) + 1, row[i]);
    statement.step();
    statement.reset();
}

// The code in the new database of a row's food, if it has that food.
template <typename Codes> std::optional<data::Value> newCode(const data::Value& food, const Codes& codes) {
    if (!food.isNumber())
        return std::nullopt;
    const auto code = codes.find(food.toInteger());
    if (code == codes.end())
        return std::nullopt;
    return data::Value(code->second);
}

// A diary item or a step's item: its day or step, then Meal, Position, Amount, CONV_C, FD_C
// and FD_GRP_C; as the new database holds it, if it holds its food.
template <typename Codes>
std::optional<std::array<data::Value, 7>> carried(std::array<data::Value, 7> item, const Codes& codes) {
    const auto code = newCode(item[5], codes);
    if (!code || !hasFiniteAmount(item[3], item[4]))
        return std::nullopt;
    item[5] = *code;
    return item;
}

// How often a lock is taken again when the file it was taken on had already been replaced
// by the time it was held (by another import that ran meanwhile).
constexpr int LockAttempts = 3;

std::string inUse(const std::filesystem::path& database) {
    return "Nutridex is using '" + database.string() + "'; close it and run the import again.";
}

// A connection to the database in a write transaction (the engine's RESERVED lock): no
// other connection can write to the file until it ends, though they may still read. Taking
// it rolls back a write that a program killed in the middle of it left in the file's
// journal, so the journal is gone and the file whole when the rows are read.
std::unique_ptr<data::Connection> lockForWriting(const std::filesystem::path& database,
                                                 std::chrono::milliseconds wait) {
    for (int attempt = 0; attempt < LockAttempts; ++attempt) {
        auto connection = std::make_unique<data::Connection>(database.string());
        connection->setBusyTimeout(wait);
        try {
            connection->execute("BEGIN IMMEDIATE");
        } catch (const data::Error&) {
            if ((sqlite3_errcode(connection->handle()) & 0xFF) == SQLITE_BUSY)
                throw ImportError(inUse(database));
            throw;
        }
        if (!connection->fileWasReplaced()) {
            // A journal still beside the file belongs to no write in progress (the lock keeps
            // writers out) and holds none to roll back (taking the lock did that); it must not
            // meet the new file.
            const std::filesystem::path journal = database.string() + "-journal";
            std::error_code error;
            std::filesystem::remove(journal, error);
            if (error)
                throw ImportError("cannot remove " + journal.string() + ": " + error.message());
            return connection;
        }
        // The transaction ends with the connection.
    }
    throw ImportError(inUse(database));
}

} // namespace

CarryOver::CarryOver(CarryOver&&) noexcept = default;
CarryOver& CarryOver::operator=(CarryOver&&) noexcept = default;
// Closing the connection ends its transaction, which wrote nothing, and so the lock.
CarryOver::~CarryOver() = default;

CarryOver CarryOver::readFrom(const std::filesystem::path& database, std::chrono::milliseconds wait) {
    CarryOver carry;
    carry.m_hasDatabase = true;
    try {
        carry.m_lock = lockForWriting(database, wait);
        data::Connection& connection = *carry.m_lock;
        // A database of a layout before the diary has one list and no meals.
        if (hasTable(connection, "Diary_item")) {
            carry.m_planner =
                rowsOf<5>(connection, "SELECT Amount, CONV_C, FD_C, FD_GRP_C, Planner_meal.Meal "
                                      "FROM Planner LEFT JOIN Planner_meal ON "
                                      "Planner_meal.Id = Planner.rowid ORDER BY Planner.rowid");
            auto open = connection.prepare("SELECT Day FROM Diary_open");
            if (open.step())
                carry.m_openDay = open.column(0);
            carry.m_diary =
                rowsOf<7>(connection, "SELECT Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C "
                                      "FROM Diary_item ORDER BY Day, Position, Id");
        } else {
            carry.m_planner =
                rowsOf<5>(connection, "SELECT Amount, CONV_C, FD_C, FD_GRP_C, NULL FROM Planner "
                                      "ORDER BY rowid");
        }
        if (hasTable(connection, "Diary_step")) {
            carry.m_steps = rowsOf<3>(connection, "SELECT Step, Day, Action FROM Diary_step ORDER BY Step");
            carry.m_stepItems =
                rowsOf<7>(connection, "SELECT Step, Meal, Position, Amount, CONV_C, FD_C, "
                                      "FD_GRP_C FROM Diary_step_item ORDER BY Step, Position");
        }
        // A database of a layout before own foods has none.
        if (hasTable(connection, "Own_food")) {
            std::unordered_map<std::int64_t, std::size_t> at;
            auto foods =
                connection.prepare("SELECT Own_food.FD_C, Food_nam.FD_NM_E FROM Own_food JOIN Food_nam "
                                   "ON Food_nam.FD_C = Own_food.FD_C ORDER BY Own_food.FD_C");
            while (foods.step()) {
                at[foods.column(0).toInteger()] = carry.m_ownFoods.size();
                carry.m_ownFoods.push_back({foods.column(0).toInteger(), foods.column(1).toText(), {}, {}});
            }
            auto values =
                connection.prepare("SELECT Nutr_amt.FD_C, Nutr_amt.NT_C, Nutr_amt.NT_VALUE FROM Own_food "
                                   "JOIN Nutr_amt ON Nutr_amt.FD_C = Own_food.FD_C "
                                   "ORDER BY Nutr_amt.FD_C, Nutr_amt.NT_C");
            while (values.step())
                if (const auto food = at.find(values.column(0).toInteger());
                    food != at.end() && values.column(2).isNumber())
                    carry.m_ownFoods[food->second].values.emplace_back(values.column(1).toInteger(),
                                                                       values.column(2).toDouble());
            auto portions = connection.prepare(
                "SELECT Conv_fac.FD_C, Measure.MSR_MN_E, Conv_fac.CONV_FAC FROM Own_food JOIN Conv_fac "
                "ON Conv_fac.FD_C = Own_food.FD_C JOIN Measure ON Measure.MSR_C = Conv_fac.MSR_C "
                "ORDER BY Conv_fac.FD_C, Conv_fac.MSR_C");
            while (portions.step())
                if (const auto food = at.find(portions.column(0).toInteger()); food != at.end())
                    carry.m_ownFoods[food->second].portions.emplace_back(portions.column(1).toText(),
                                                                         portions.column(2).toDouble());
            auto nutrients = connection.prepare("SELECT NT_C, NT_NM_E, UNIT FROM NUTR_NAM");
            while (nutrients.step())
                carry.m_nutrients[nutrients.column(0).toInteger()] = {nutrients.column(1).toText(),
                                                                      nutrients.column(2).toText()};
        }
        if (hasTable(connection, "Recipe")) {
            carry.m_recipes =
                rowsOf<3>(connection, "SELECT FD_C, Weight, Servings FROM Recipe ORDER BY FD_C");
            carry.m_ingredients = rowsOf<6>(
                connection,
                "SELECT Recipe_item.Recipe, Recipe_item.Position, Recipe_item.FD_C, Recipe_item.Amount, "
                "Recipe_item.CONV_C, Measure.MSR_MN_E FROM Recipe_item LEFT JOIN Measure ON "
                "Measure.MSR_C = Recipe_item.MSR_C ORDER BY Recipe_item.Recipe, Recipe_item.Position");
        }
        auto selection = connection.prepare("SELECT NT_C FROM SelectN ORDER BY rowid");
        while (selection.step())
            carry.m_selection.push_back(selection.column(0));
        // A database of a layout before the program kept settings has none to carry.
        if (hasTable(connection, "Setting")) {
            auto settings = connection.prepare("SELECT Name, Value FROM Setting ORDER BY Name");
            while (settings.step())
                carry.m_settings.push_back({settings.column(0), settings.column(1)});
        }
    } catch (const data::Error& error) {
        throw ImportError("cannot read the planner and nutrient selection of " + database.string() +
                          " to carry them over: " + error.what() +
                          "; it is left as it is (move it away to build a new one)");
    }
    return carry;
}

CarryOver::Counts CarryOver::writeTo(data::Connection& connection, const FoodData& data) const {
    FoodCodes codes;
    for (const Food& food : data.foods)
        codes.emplace(food.code, food.code);
    std::unordered_set<std::int64_t> nutrients;
    for (const Nutrient& nutrient : data.nutrients)
        nutrients.insert(nutrient.code);

    Counts counts;
    // Before the rows that plan them are checked for their food.
    writeOwnFoodsTo(connection, data, codes, counts);
    writeRecipesTo(connection, codes, counts);
    // The totals are set once for the carried-over list, not at each of its rows.
    data::beginPlannerBulkInsert(connection);
    auto planner =
        connection.prepare("INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) VALUES (?, ?, ?, ?)");
    // A row takes the meal that the setting 'Diary meal' names (a trigger). The setting is
    // set where the meal changes along the list, as a meal's rows mostly stand together, and
    // taken away after: the old file's settings are carried over later.
    std::optional<data::diary::Meal> mealSet;
    for (const auto& row : m_planner) {
        const auto food = newCode(row[2], codes);
        if (!food || !hasFiniteAmount(row[0], row[1])) {
            ++counts.plannerDropped;
            continue;
        }
        if (const data::diary::Meal meal = data::diary::mealOf(row[4]); meal != mealSet) {
            data::prepare(connection, data::queries::keepDiaryMeal(static_cast<int>(meal))).step();
            mealSet = meal;
        }
        insert<4>(planner, {row[0], row[1], *food, row[3]});
        ++counts.plannerKept;
    }
    data::prepare(connection, data::queries::forgetDiaryMeal()).step();
    data::endPlannerBulkInsert(connection);
    writeDiaryTo(connection, codes, counts);
    auto selection = connection.prepare("INSERT INTO SelectN (NT_C) VALUES (?)");
    for (const auto& code : m_selection) {
        if (!code.isNumber() || !nutrients.contains(code.toInteger())) {
            ++counts.selectionDropped;
            continue;
        }
        selection.bind(1, code);
        selection.step();
        selection.reset();
        ++counts.selectionKept;
    }
    // The program's choices, such as the person of the daily intake, stay as the user made them.
    auto setting = connection.prepare("INSERT OR REPLACE INTO Setting (Name, Value) VALUES (?, ?)");
    for (const auto& [name, value] : m_settings) {
        setting.bind(1, name);
        setting.bind(2, value);
        setting.step();
        setting.reset();
    }
    return counts;
}

void CarryOver::writeOwnFoodsTo(data::Connection& connection, const FoodData& data, FoodCodes& codes,
                                Counts& counts) const {
    std::unordered_map<std::int64_t, const Nutrient*> nutrients;
    for (const Nutrient& nutrient : data.nutrients)
        nutrients.emplace(nutrient.code, &nutrient);
    // An own food whose code the new data takes moves past every code of both.
    std::int64_t last = data::FirstOwnCode - 1;
    for (const auto& [code, same] : codes)
        last = std::max(last, code);
    for (const OwnFood& food : m_ownFoods)
        last = std::max(last, food.code);
    // A recipe's values are counted anew from its ingredients.
    std::unordered_set<std::int64_t> recipes;
    for (const auto& recipe : m_recipes)
        if (recipe[0].isNumber())
            recipes.insert(recipe[0].toInteger());
    for (const OwnFood& food : m_ownFoods) {
        std::vector<data::OwnValue> values;
        for (const auto& [nutrient, amount] : food.values) {
            if (recipes.contains(food.code))
                break;
            const auto now = nutrients.find(nutrient);
            const auto old = m_nutrients.find(nutrient);
            if (now != nutrients.end() &&
                (old == m_nutrients.end() || old->second.unit == now->second->unit)) {
                values.push_back({nutrient, amount});
                continue;
            }
            ++counts.ownValuesDropped[old == m_nutrients.end()
                                          ? "nutrient " + std::to_string(nutrient)
                                          : old->second.name + " (" + old->second.unit + ")"];
        }
        std::int64_t code = food.code;
        if (codes.contains(code)) {
            code = ++last;
            ++counts.ownFoodsRecoded;
        }
        data::writeOwnFoodRows(connection, code, food.name, values, food.portions);
        codes[food.code] = code;
        ++counts.ownFoods;
    }
}

void CarryOver::writeRecipesTo(data::Connection& connection, const FoodCodes& codes, Counts& counts) const {
    auto recipe = connection.prepare("INSERT INTO Recipe (FD_C, Weight, Servings) VALUES (?, ?, ?)");
    for (const auto& row : m_recipes) {
        const auto code = newCode(row[0], codes);
        if (!code)
            continue; // a row of no own food
        insert<3>(recipe, {*code, row[1], row[2]});
        ++counts.recipes;
    }
    auto item = connection.prepare(
        "INSERT INTO Recipe_item (Recipe, Position, FD_C, Amount, CONV_C, MSR_C) "
        "VALUES (?1, ?2, ?3, ?4, ?5, (SELECT min(MSR_C) FROM Measure WHERE MSR_MN_E = ?6))");
    for (const auto& row : m_ingredients) {
        const auto recipeCode = newCode(row[0], codes);
        if (!recipeCode)
            continue;
        const auto food = newCode(row[2], codes);
        if (!food || !hasFiniteAmount(row[3], row[4])) {
            ++counts.ingredientsDropped;
            continue;
        }
        insert<6>(item, {*recipeCode, row[1], *food, row[3], row[4], row[5]});
    }
    // Their values are those of their ingredients in the new data.
    data::recomputeAllRecipes(connection);
}

void CarryOver::writeDiaryTo(data::Connection& connection, const FoodCodes& codes, Counts& counts) const {
    if (!m_openDay.isNull()) {
        auto open = connection.prepare("INSERT OR REPLACE INTO Diary_open (Id, Day) SELECT 1, ?1 "
                                       "WHERE ?1 IS date(?1, '+0 days')");
        insert<1>(open, {m_openDay});
    }
    auto item =
        connection.prepare("INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Days are in order, so each day's items follow one another.
    for (std::size_t first = 0; first < m_diary.size();) {
        std::size_t end = first;
        std::size_t kept = 0;
        for (; end < m_diary.size() && m_diary[end][0] == m_diary[first][0]; ++end) {
            const auto row = carried(m_diary[end], codes);
            if (!row)
                continue;
            insert<7>(item, *row);
            ++kept;
        }
        counts.itemsKept += kept;
        counts.itemsDropped += end - first - kept;
        ++(kept > 0 ? counts.daysKept : counts.daysDropped);
        first = end;
    }
    // Undo puts a day back as it was, without the foods that are gone.
    auto step = connection.prepare("INSERT INTO Diary_step (Step, Day, Action) VALUES (?, ?, ?)");
    for (const auto& each : m_steps)
        insert<3>(step, each);
    auto stepItem = connection.prepare("INSERT INTO Diary_step_item (Step, Meal, Position, Amount, CONV_C, "
                                       "FD_C, FD_GRP_C) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The kept items of a step are numbered 1, 2, ... in their order: an older file may hold
    // two at one position, which this layout refuses.
    std::optional<std::int64_t> stepOfLast;
    std::int64_t position = 0;
    for (const auto& each : m_stepItems)
        if (auto kept = carried(each, codes)) {
            const std::int64_t itemStep = each[0].toInteger();
            position = itemStep == stepOfLast ? position + 1 : 1;
            stepOfLast = itemStep;
            (*kept)[2] = position;
            insert<7>(stepItem, *kept);
        }
}

} // namespace importer
