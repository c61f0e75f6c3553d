// Measures each user action on the full food database, from the event that starts it to
// the rows painted in its window, against its floor (a bare Qt program with a plain table
// of the same rows, read by the bare engine) measured in the same run, and the data layer
// against the bare engine. Prints Google Benchmark's output, then a summary table.
#include "BenchSupport.h"

#include "platform/HeapPolicy.h"

#include <QApplication>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::string number(double value, int decimals = -1) {
    char text[32];
    if (decimals < 0)
        std::snprintf(text, sizeof text, "%g", value);
    else
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

class MedianCollector final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const {
        std::printf("\n| action | median | floor | ratio | budget | met |\n|---|---:|---:|---:|---|---|\n");
        for (const auto& [name, ms] : m_medians) {
            if (name.rfind("floor/", 0) == 0)
                continue;
            const double budget = bench::budgetOf(name);
            const double maxRatio = bench::ratioBudgetOf(name);
            const auto floor = m_medians.find(bench::floorNameOf(name));
            const bool hasFloor = floor != m_medians.end();
            const double ratio = hasFloor ? ms / floor->second : 0;
            std::string limits;
            bool met = true;
            if (budget > 0) {
                limits = "<= " + number(budget) + " ms";
                met = met && ms <= budget;
            }
            if (maxRatio > 0 && hasFloor) {
                limits += (limits.empty() ? "<= " : ", <= ") + number(maxRatio) + " x floor";
                met = met && ratio <= maxRatio;
            }
            std::printf("| %s | %.3f ms | %s | %s | %s | %s |\n", name.c_str(), ms,
                        hasFloor ? (number(floor->second, 3) + " ms").c_str() : "-",
                        hasFloor ? number(ratio, 2).c_str() : "-", limits.empty() ? "-" : limits.c_str(),
                        limits.empty() ? "-"
                        : met          ? "yes"
                                       : "**no**");
        }
        const auto median = [this](const std::string& name) {
            const auto found = m_medians.find(name);
            return found == m_medians.end() ? std::nan("") : found->second;
        };
        std::printf("\n| figure | value | budget | met |\n|---|---:|---|---|\n");
        for (const bench::Derived& derived : bench::derivedFigures()) {
            const double value = derived.compute(median);
            if (std::isnan(value) || value == 0) {
                std::printf("| %s | not run | - | - |\n", derived.name.c_str());
                continue;
            }
            if (std::isinf(value)) { // a figure whose measurement failed, as its budget's
                std::printf("| %s | failed | %s | **no** |\n", derived.name.c_str(),
                            derived.budget > 0 ? ("<= " + number(derived.budget) + " " + derived.unit).c_str()
                                               : "-");
                continue;
            }
            std::printf("| %s | %.3f %s | %s | %s |\n", derived.name.c_str(), value, derived.unit.c_str(),
                        derived.budget > 0 ? ("<= " + number(derived.budget) + " " + derived.unit).c_str()
                                           : "-",
                        derived.budget > 0 ? (value <= derived.budget ? "yes" : "**no**") : "-");
        }
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv) {
    platform::retainFreedMemory(); // as the program does
    // On an X display (Xvfb, as scripts/bench starts it), windows are mapped, exposed and
    // drawn as the user sees them; without one, on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("database: %s (working copy %s); platform %s\n", bench::defaultDatabase().c_str(),
                bench::workDatabase().c_str(), qPrintable(QGuiApplication::platformName()));
    bench::registerStartupBenchmarks();
    bench::registerQueryBenchmarks();
    bench::registerShellBenchmarks();
    bench::registerReferenceBenchmarks();
    bench::registerPlannerBenchmarks();
    bench::registerAddFoodBenchmarks();
    bench::registerSyntheticBenchmarks();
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
