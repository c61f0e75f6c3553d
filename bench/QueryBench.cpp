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

void runFloor(benchmark::State& state, const NamedQuery& query) {
    sqlite3* db = connection().handle();
    const std::string& sql = query.sql;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
        for (std::size_t i = 0; i < query.parameters.size(); ++i) {
            const std::string text = query.parameters[i].toText();
            sqlite3_bind_text(statement, static_cast<int>(i) + 1, text.c_str(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(rows);
    }
}

void runOurs(benchmark::State& state, const NamedQuery& query) {
    for (auto _ : state) {
        data::RecordSet set(connection(), query.sql, query.parameters);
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
        add(ours, 0, [query](benchmark::State& state) { runOurs(state, query); });
        add(floor, 0, [query](benchmark::State& state) { runFloor(state, query); });
        floorOf(ours, floor);
    }
}

} // namespace bench
