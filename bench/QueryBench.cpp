// The data layer (a record set: the query run into a snapshot of every row) against the
// floor: the same SQL text on the same connection through the bare engine API.
#include "BenchSupport.h"
#include "Queries.h"

#include "data/Connection.h"
#include "data/RecordSet.h"

#include <sqlite3.h>

namespace bench {

namespace {

data::Connection& connection() {
    static data::Connection shared(workDatabase().string());
    return shared;
}

void runFloor(benchmark::State& state, const std::string& sql) {
    sqlite3* db = connection().handle();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(rows);
    }
}

void runOurs(benchmark::State& state, const std::string& sql) {
    for (auto _ : state) {
        data::RecordSet set(connection(), sql);
        benchmark::DoNotOptimize(set.recordCount());
    }
}

} // namespace

void registerQueryBenchmarks() {
    runSql("DELETE FROM SelectN; INSERT INTO SelectN SELECT NT_C FROM NUTR_NAM;");
    fillPlanner(20);
    for (const NamedQuery& query : programQueries()) {
        const std::string ours = "query/" + query.name;
        const std::string floor = "floor/" + query.name;
        add(ours, 0, [sql = query.sql](benchmark::State& state) { runOurs(state, sql); });
        add(floor, 0, [sql = query.sql](benchmark::State& state) { runFloor(state, sql); });
        floorOf(ours, floor);
    }
}

} // namespace bench
