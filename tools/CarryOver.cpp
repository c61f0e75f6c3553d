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

// A diary item or a step's item: its day or step, then Meal, Position, Amount, CONV_C, FD_C
// and FD_GRP_C.
bool keeps(const std::array<data::Value, 7>& item, const std::unordered_set<std::int64_t>& foods) {
    return item[5].isNumber() && foods.contains(item[5].toInteger()) && hasFiniteAmount(item[3], item[4]);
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
    // The row's meal was set by the trigger from a setting not carried over yet.
    auto meal = connection.prepare("UPDATE Planner_meal SET Meal = ?1 WHERE Id = last_insert_rowid() "
                                   "AND ?1 IN (1, 2, 3, 4)");
    for (const auto& row : m_planner) {
        if (!row[2].isNumber() || !foods.contains(row[2].toInteger()) || !hasFiniteAmount(row[0], row[1])) {
            ++counts.plannerDropped;
            continue;
        }
        insert<4>(planner, {row[0], row[1], row[2], row[3]});
        insert<1>(meal, {row[4]});
        ++counts.plannerKept;
    }
    data::endPlannerBulkInsert(connection);
    writeDiaryTo(connection, foods, counts);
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

void CarryOver::writeDiaryTo(data::Connection& connection, const std::unordered_set<std::int64_t>& foods,
                             Counts& counts) const {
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
            if (!keeps(m_diary[end], foods))
                continue;
            insert<7>(item, m_diary[end]);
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
    for (const auto& each : m_stepItems)
        if (keeps(each, foods))
            insert<7>(stepItem, each);
}

} // namespace importer
