// The data layer (a record set on the program's connection: the query run into a snapshot
// of every row) against the floor: the same query on a plain connection with the engine's
// built-in Like, stepping through every row.
#include "BenchSupport.h"
#include "Floors.h"
#include "Queries.h"

#include "data/Connection.h"
#include "data/RecordSet.h"

namespace bench {

namespace {

data::Connection& connection() {
    static data::Connection shared(workDatabase().string());
    return shared;
}

void runFloor(benchmark::State& state, const NamedQuery& query) {
    const std::string sql = withBuiltInLike(query.sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(bareCount(sql, query.parameters));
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
        const std::string floor = "floor/query " + query.name;
        add(ours, 0, [query](benchmark::State& state) { runOurs(state, query); });
        add(floor, 0, [query](benchmark::State& state) { runFloor(state, query); });
        floorOf(ours, floor, 0);
    }
}

} // namespace bench
