// The planner's windows on the full database at 20, 1,000 and 32,767 planner rows.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "WindowDriver.h"

#include "data/Connection.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "planner/PlannerDetails.h"
#include "planner/PlannerDialog.h"
#include "planner/PlannerResults.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace bench {

namespace {

const int PlannerSizes[] = {20, 1000, 32767};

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

// The totals alone: the window's query run into its record set.
void totalsQuery(benchmark::State& state, int rows) {
    fillPlanner(rows);
    data::Connection connection(workDatabase().string());
    for (auto _ : state) {
        data::RecordSet totals(connection, data::queries::plannerTotals().sql);
        benchmark::DoNotOptimize(totals.recordCount());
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
        betweenActions(state);
    }
    if (dialogs.lastMessage() != QStringLiteral("Export completed."))
        state.SkipWithError(dialogs.lastMessage().toStdString().c_str());
    closeWindow(window);
}

void overviewCount(benchmark::State& state, int rows) {
    fillPlanner(rows);
    QWidget startup;
    auto* overview = ui::Window::open<PlannerDialog>(&startup);
    for (auto _ : state)
        overview->CountRecords();
    closeWindow(overview);
}

void editorOpen(benchmark::State& state) {
    fillPlanner(20);
    QWidget startup;
    auto* overview = ui::Window::open<PlannerDialog>(&startup);
    for (auto _ : state) {
        auto* editor = ui::Window::open<PlannerDetails>(overview);
        state.PauseTiming();
        closeWindow(editor);
        state.ResumeTiming();
    }
    closeWindow(overview);
}

void addThenUpdate(benchmark::State& state) {
    fillPlanner(20);
    BenchDialogs dialogs;
    QWidget startup;
    auto* overview = ui::Window::open<PlannerDialog>(&startup);
    auto* editor = ui::Window::open<PlannerDetails>(overview);
    auto* add = editor->findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    auto* update = editor->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
    auto* amount = editor->findChild<QLineEdit*>(QStringLiteral("txtFields_3"));
    for (auto _ : state) {
        add->click();
        pick(editor, "fpComboADO1", QStringLiteral("Dairy and Egg Products"));
        pick(editor, "fpComboADO2", QStringLiteral("Butter, salted"));
        pick(editor, "fpComboADO3", QStringLiteral("1 tbsp"));
        amount->setText(QStringLiteral("2"));
        update->click();
        betweenActions(state);
    }
    if (!dialogs.lastMessage().isEmpty())
        state.SkipWithError(dialogs.lastMessage().toStdString().c_str());
    closeWindow(editor);
    closeWindow(overview);
}

} // namespace

void registerPlannerBenchmarks() {
    add("planner editor open on 20 rows", 10, editorOpen);
    add("planner add then update", 10, addThenUpdate);
    for (const int rows : PlannerSizes) {
        const std::string suffix = " at " + std::to_string(rows) + " rows";
        add("planner totals query" + suffix,
            rows == 20      ? 1
            : rows == 32767 ? 100
                            : 0,
            [rows](benchmark::State& state) { totalsQuery(state, rows); });
        add("planner totals window" + suffix, rows == 32767 ? 100 : 10,
            [rows](benchmark::State& state) { totalsWindow(state, rows); });
        add("planner export" + suffix, 10, [rows](benchmark::State& state) { totalsExport(state, rows); });
        add("planner overview count" + suffix, 10,
            [rows](benchmark::State& state) { overviewCount(state, rows); });
    }
}

} // namespace bench
