#include "CarryOver.h"

#include "ImportError.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/PlannerTotals.h"

#include <sqlite3.h>

#include <cmath>
#include <unordered_set>

namespace importer {

namespace {

// An amount or factor stored as infinity by an earlier version made every total of the
// planner fail; the new database refuses it.
bool hasFiniteAmount(const std::array<data::Value, 4>& row) {
    return row[0].isNumber() && row[1].isNumber() && std::isfinite(row[0].toDouble() * row[1].toDouble());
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
