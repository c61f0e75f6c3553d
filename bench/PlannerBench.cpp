// The planner's windows on the full database at 20, 1,000 and 32,767 planner rows.
#include "BenchDialogs.h"
#include "BenchSupport.h"

#include "planner/PlannerResults.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QPushButton>

#include <filesystem>

namespace bench {

namespace {

const int PlannerSizes[] = {20, 1000, 32767};

void closeWindow(QWidget* window) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void totalsWindow(benchmark::State& state, int rows) {
    fillPlanner(rows);
    QWidget opener;
    for (auto _ : state) {
        auto* window = ui::Window::open<PlannerResults>(&opener);
        benchmark::DoNotOptimize(window->findChild<ui::DataGrid*>(QStringLiteral("DataGrid1"))->rowCount());
        state.PauseTiming();
        closeWindow(window);
        state.ResumeTiming();
    }
}

void totalsExport(benchmark::State& state, int rows) {
    fillPlanner(rows);
    QWidget opener;
    auto* window = ui::Window::open<PlannerResults>(&opener);
    auto* exportButton = window->findChild<QPushButton*>(QStringLiteral("cmdExport"));
    const QString path = QString::fromStdString((std::filesystem::current_path() / "totals.txt").string());
    BenchDialogs dialogs;
    for (auto _ : state) {
        dialogs.typeNext({path, QStringLiteral("Lunch")});
        exportButton->click();
    }
    if (dialogs.lastMessage() != QStringLiteral("Export completed."))
        state.SkipWithError(dialogs.lastMessage().toStdString().c_str());
    closeWindow(window);
}

} // namespace

void registerPlannerBenchmarks() {
    for (const int rows : PlannerSizes) {
        const std::string suffix = " at " + std::to_string(rows) + " rows";
        add("planner totals window" + suffix,
            rows == 20      ? 1
            : rows == 32767 ? 100
                            : 10,
            [rows](benchmark::State& state) { totalsWindow(state, rows); });
        add("planner export" + suffix, 10, [rows](benchmark::State& state) { totalsExport(state, rows); });
    }
}

} // namespace bench
