// The Daily Intake window on the full database at 20 and 1,000 planner rows, from the click
// on the totals window's button to its rows painted, against the floor of a bare table
// window showing the rows of the same query.
#include "BenchSupport.h"
#include "Floors.h"
#include "Painted.h"
#include "WindowDriver.h"

#include "data/Queries.h"
#include "planner/DailyIntake.h"
#include "planner/PlannerResults.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <string>

namespace bench {

namespace {

const int IntakeSizes[] = {20, 1000};

DailyIntake* shownIntake() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<DailyIntake*>(window))
            return found;
    return nullptr;
}

void intakeWindow(benchmark::State& state, int rows) {
    fillPlanner(rows);
    QWidget overview;
    auto* totals = ui::Window::open<PlannerResults>(&overview);
    deliverPostedEvents();
    auto* open = totals->findChild<QPushButton*>(QStringLiteral("cmdIntake"));
    int shownRows = 0;
    for (auto _ : state) {
        state.SetIterationTime(runUntilPainted([&] { open->click(); }, rowsOf<DailyIntake>()));
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        DailyIntake* intake = shownIntake();
        shownRows = intake->findChild<ui::DataGrid*>(QStringLiteral("DataGrid1"))->rowCount();
        closeWindow(intake);
        state.ResumeTiming();
    }
    state.counters["rows"] = shownRows;
    closeWindow(totals);
}

void intakeFloor(benchmark::State& state, int rows) {
    fillPlanner(rows);
    const data::Query query = data::queries::dailyIntake(data::Value(1));
    const std::string sql = withBuiltInLike(query.sql);
    floorWindow(
        state, [&] { return bareQuery(sql, query.parameters); }, 10200, 9660);
}

// Registered when the program starts, like Google Benchmark's own macros, so this file
// needs no line elsewhere.
[[maybe_unused]] const bool Registered = [] {
    for (const int rows : IntakeSizes) {
        const std::string name = "daily intake window at " + std::to_string(rows) + " rows";
        const std::string floor = "floor/" + name;
        add(
            name, 0, [rows](benchmark::State& state) { intakeWindow(state, rows); }, Timing::Manual);
        add(
            floor, 0, [rows](benchmark::State& state) { intakeFloor(state, rows); }, Timing::Manual);
        floorOf(name, floor, 1.5);
    }
    return true;
}();

} // namespace

} // namespace bench
