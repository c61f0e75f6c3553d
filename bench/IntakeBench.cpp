// The Daily Intake window on the full database at 20 and 1,000 planner rows, against the
// floor of a plain table window of the same rows: one grid over one data control running
// the same query, without the person list, the note, the kept person or the bars.
#include "BenchSupport.h"
#include "WindowDriver.h"

#include "data/DataControl.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "planner/DailyIntake.h"
#include "ui/DataGrid.h"
#include "ui/Layout.h"

#include <QWidget>

#include <string>

namespace bench {

namespace {

const int IntakeSizes[] = {20, 1000};

void intakeWindow(benchmark::State& state, int rows) {
    fillPlanner(rows);
    QWidget opener;
    for (auto _ : state) {
        auto* window = ui::Window::open<DailyIntake>(&opener);
        benchmark::DoNotOptimize(window->findChild<ui::DataGrid*>(QStringLiteral("DataGrid1"))->rowCount());
        state.PauseTiming();
        closeWindow(window);
        state.ResumeTiming();
    }
}

void plainTableWindow(benchmark::State& state, int rows) {
    fillPlanner(rows);
    for (auto _ : state) {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        ui::setUpWindow(window, QStringLiteral("Plain"), 10200, 9660, ui::Border::FixedSingle);
        data::DataControl rowsSource(data::settings::ListConnection);
        rowsSource.setRecordSource(data::queries::dailyIntake(data::Value(1)));
        auto* grid = new ui::DataGrid(window);
        grid->setColumns({{QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 2700},
                          {QStringLiteral("Total"), QStringLiteral("Total"), 1000},
                          {QStringLiteral("Unit"), QStringLiteral("Unit"), 555},
                          {QStringLiteral("Reference"), QStringLiteral("Reference"), 1050},
                          {QStringLiteral("Type"), QStringLiteral("Type"), 540},
                          {QStringLiteral("Percent"), QStringLiteral("Percent"), 1950},
                          {QStringLiteral("UL"), QStringLiteral("UL"), 840},
                          {QStringLiteral("Above_UL"), QStringLiteral("Above UL"), 1000}});
        ui::place(grid, 120, 1080, 9960, 7200);
        rowsSource.refresh();
        grid->setDataSource(&rowsSource);
        window->show();
        benchmark::DoNotOptimize(grid->rowCount());
        state.PauseTiming();
        closeWindow(window);
        state.ResumeTiming();
    }
}

// Registered when the program starts, like Google Benchmark's own macros, so this file
// needs no line elsewhere.
[[maybe_unused]] const bool Registered = [] {
    for (const int rows : IntakeSizes) {
        const std::string suffix = " at " + std::to_string(rows) + " rows";
        add("daily intake window" + suffix, 10,
            [rows](benchmark::State& state) { intakeWindow(state, rows); });
        add("floor/plain table window of the daily intake" + suffix, 0,
            [rows](benchmark::State& state) { plainTableWindow(state, rows); });
        floorOf("daily intake window" + suffix, "floor/plain table window of the daily intake" + suffix);
    }
    return true;
}();

} // namespace

} // namespace bench
