#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

namespace bench {

// The working copy of the full database the benchmarks run on: a fresh copy of the
// user's default database in a temporary folder, which is the working directory.
const std::filesystem::path& workDatabase();
// The default database the copy is taken from.
std::filesystem::path defaultDatabase();

// Sets the planner to n rows (foods spread over the database, one portion each).
void fillPlanner(int rows);
void runSql(const std::string& sql);

// Declares the budget of a benchmark, by the name it reports under, in milliseconds.
void budget(const std::string& name, double milliseconds);
// Pairs a benchmark with its floor: the same SQL through the bare engine.
void floorOf(const std::string& name, const std::string& floorName);

struct Result {
    std::string name;
    double medianMs = 0;
};
// Budgets and floors as declared, for the summary.
double budgetOf(const std::string& name);         // 0 when none
std::string floorNameOf(const std::string& name); // empty when none

// A median-of-repetitions benchmark with a budget.
benchmark::internal::Benchmark* add(const std::string& name, double budgetMs,
                                    std::function<void(benchmark::State&)> function);

void registerQueryBenchmarks();
void registerPlannerBenchmarks();
void registerShellBenchmarks();
void registerReferenceBenchmarks();

} // namespace bench
