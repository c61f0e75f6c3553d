#include "CarryOver.h"

#include "ImportError.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/PlannerTotals.h"

#include <cmath>
#include <unordered_set>

namespace importer {

namespace {

// An amount or factor stored as infinity by an earlier version made every total of the
// planner fail; the new database refuses it.
bool hasFiniteAmount(const std::array<data::Value, 4>& row) {
    return row[0].isNumber() && row[1].isNumber() && std::isfinite(row[0].toDouble() * row[1].toDouble());
}

} // namespace

CarryOver CarryOver::readFrom(const std::filesystem::path& database) {
    CarryOver carry;
    carry.m_hasDatabase = true;
    try {
        data::Connection connection(database.string());
        auto planner =
            connection.prepare("SELECT Amount, CONV_C, FD_C, FD_GRP_C FROM Planner ORDER BY rowid");
        while (planner.step())
            carry.m_planner.push_back(
                {planner.column(0), planner.column(1), planner.column(2), planner.column(3)});
        auto selection = connection.prepare("SELECT NT_C FROM SelectN ORDER BY rowid");
        while (selection.step())
            carry.m_selection.push_back(selection.column(0));
        // A database of a layout before the program kept settings has none to carry.
        auto hasSettings = connection.prepare(
            "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'Setting'");
        if (hasSettings.step() && hasSettings.column(0).toInteger() > 0) {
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
    std::unordered_set<std::int64_t> foods;
    for (const Food& food : data.foods)
        foods.insert(food.code);
    std::unordered_set<std::int64_t> nutrients;
    for (const Nutrient& nutrient : data.nutrients)
        nutrients.insert(nutrient.code);

    Counts counts;
    // The totals are set once for the carried-over list, not at each of its rows.
    data::beginPlannerBulkInsert(connection);
    auto planner =
        connection.prepare("INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) VALUES (?, ?, ?, ?)");
    for (const auto& row : m_planner) {
        if (!row[2].isNumber() || !foods.contains(row[2].toInteger()) || !hasFiniteAmount(row)) {
            ++counts.plannerDropped;
            continue;
        }
        for (int i = 0; i < 4; ++i)
            planner.bind(i + 1, row[static_cast<std::size_t>(i)]);
        planner.step();
        planner.reset();
        ++counts.plannerKept;
    }
    data::endPlannerBulkInsert(connection);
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

} // namespace importer
