// Measures each user action on the full food database, from the handler's start to the
// rows ready in the window, against its budget, and the data layer against the bare
// engine running the same SQL. Prints Google Benchmark's output, then a summary table.
#include "BenchSupport.h"

#include "platform/HeapPolicy.h"

#include <QApplication>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

class MedianCollector final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const {
        std::printf("\n| action | median | budget | within |\n|---|---:|---:|---|\n");
        for (const auto& [name, ms] : m_medians) {
            if (name.rfind("floor/", 0) == 0)
                continue;
            const double budget = bench::budgetOf(name);
            if (budget > 0)
                std::printf("| %s | %.3f ms | %g ms | %s |\n", name.c_str(), ms, budget,
                            ms <= budget ? "yes" : "**no**");
            else
                std::printf("| %s | %.3f ms | - | - |\n", name.c_str(), ms);
        }
        std::printf("\n| query | ours | floor | ours/floor | within 1.3 |\n|---|---:|---:|---:|---|\n");
        for (const auto& [name, ms] : m_medians) {
            const std::string floorName = bench::floorNameOf(name);
            const auto floor = m_medians.find(floorName);
            if (floorName.empty() || floor == m_medians.end())
                continue;
            const double ratio = ms / floor->second;
            std::printf("| %s | %.3f ms | %.3f ms | %.2f | %s |\n", name.c_str(), ms, floor->second, ratio,
                        ratio <= 1.3 ? "yes" : "**no**");
        }
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv) {
    platform::retainFreedMemory(); // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("database: %s (working copy %s)\n", bench::defaultDatabase().c_str(),
                bench::workDatabase().c_str());
    bench::registerQueryBenchmarks();
    bench::registerShellBenchmarks();
    bench::registerReferenceBenchmarks();
    bench::registerPlannerBenchmarks();
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    // The largest search result and the largest totals window were both shown above.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\npeak memory (maximum resident set): %.1f MB (budget 150 MB)\n", usage.ru_maxrss / 1024.0);
    benchmark::Shutdown();
    return 0;
}
