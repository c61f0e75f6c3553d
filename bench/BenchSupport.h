#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
// Pairs a benchmark with its floor, measured in the same run; maxRatio is the budget of
// the benchmark's median over the floor's (0 for none).
void floorOf(const std::string& name, const std::string& floorName, double maxRatio);

// A figure computed from the medians of the run (in milliseconds) once all have run: NaN
// when what it needs did not run, infinity when its measurement failed.
struct Derived {
    std::string name;
    std::function<double(const std::function<double(const std::string&)>& median)> compute;
    double budget = 0; // 0 for none
    std::string unit = "ms";
};
void derive(Derived derived);

// Budgets and floors as declared, for the summary.
double budgetOf(const std::string& name);         // 0 when none
std::string floorNameOf(const std::string& name); // empty when none
double ratioBudgetOf(const std::string& name);    // 0 when none
const std::vector<Derived>& derivedFigures();

// A median-of-repetitions benchmark with a budget, timed by the clock or by the times
// each iteration reports (State::SetIterationTime).
enum class Timing { Real, Manual };
benchmark::internal::Benchmark* add(const std::string& name, double budgetMs,
                                    std::function<void(benchmark::State&)> function,
                                    Timing timing = Timing::Real);

// Runs arguments[0] with the arguments after it and this process's environment plus the
// given variables ("NAME=value"), its output and errors written to log; one still running
// after limit is stopped. Returns why it failed, with the last lines of its log, or an empty
// text when it ended with status 0.
std::string runProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
                       const std::filesystem::path& log, std::chrono::seconds limit);

void registerQueryBenchmarks();
void registerPlannerBenchmarks();
void registerShellBenchmarks();
void registerReferenceBenchmarks();
void registerStartupBenchmarks();
void registerAddFoodBenchmarks();
// Last: the actions on a million foods leave the process larger for those after them.
void registerSyntheticBenchmarks();

} // namespace bench
