// The food-name search and the opening of the planner overview, from the click to the
// rows painted, against their floors; the compaction and the import on the full database.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "Floors.h"
#include "Painted.h"
#include "Scenarios.h"
#include "WindowDriver.h"

#include "app/SearchResults.h"
#include "app/Startup.h"
#include "data/Compaction.h"
#include "data/Queries.h"
#include "planner/PlannerDialog.h"
#include "tools/Importer.h"
#include "tools/Progress.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace bench {

namespace {

// Works on the list topLevelWidgets() returns by value, so closing a window while looping does not
// disturb the iteration. Windows of other types, such as the Startup window that holds the button,
// fail the cast and stay open.
template <class W> void closeAll() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<W*>(window))
            closeWindow(shown);
}

// The row count comes from the first open W found, so at most one should be open when it is
// called; with none open the result is 0. The grid name must exist in W, because the findChild
// result is used unchecked.
template <class W> int gridRows(const char* gridName) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<W*>(window))
            return shown->template findChild<ui::DataGrid*>(QString::fromLatin1(gridName))->rowCount();
    return 0;
}

void search(benchmark::State& state, const QString& text) {
    BenchDialogs dialogs;
    auto* startup = ui::Window::open<Startup>(nullptr);
    startup->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(text);
    auto* searchButton = startup->findChild<QPushButton*>(QStringLiteral("cmdButton_2"));
    // Events left over from opening the window and setting its text are delivered here, so that
    // the first timed click does not pay for them.
    deliverPostedEvents();
    int rows = 0;
    for (auto _ : state) {
        // The iteration's time is the value handed over here, which is why the benchmark is
        // registered with Timing::Manual.
        state.SetIterationTime(runUntilPainted([&] { searchButton->click(); }, rowsOf<SearchResults>()));
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        // Counted before the windows are closed, as gridRows would find none afterwards and return
        // 0. Closing them then leaves the next click's window as the only one to find.
        rows = gridRows<SearchResults>("DBGrid1");
        closeAll<SearchResults>();
        state.ResumeTiming();
    }
    // The count of the last iteration; each one searches for the same text.
    state.counters["rows"] = rows;
    closeWindow(startup);
}

// No window opens: the click ends with the message, which the benchmark answers at once.
void searchWithoutMatch(benchmark::State& state) {
    BenchDialogs dialogs;
    auto* startup = ui::Window::open<Startup>(nullptr);
    // The text has to match no food: the loop below closes no results windows, so any that opened
    // would pile up.
    startup->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("xyzzy"));
    auto* searchButton = startup->findChild<QPushButton*>(QStringLiteral("cmdButton_2"));
    for (auto _ : state) {
        searchButton->click();
        betweenActions(state);
    }
    closeWindow(startup);
}

void overviewOpen(benchmark::State& state) {
    // Filled once, outside the loop, so the filling is in no iteration's time.
    fillPlanner(20);
    auto* startup = ui::Window::open<Startup>(nullptr);
    auto* plannerButton = startup->findChild<QPushButton*>(QStringLiteral("cmdButton_1"));
    deliverPostedEvents();
    for (auto _ : state) {
        state.SetIterationTime(runUntilPainted([&] { plannerButton->click(); }, windowOf<PlannerDialog>()));
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        closeAll<PlannerDialog>();
        state.ResumeTiming();
    }
    closeWindow(startup);
}

void compaction(benchmark::State& state) {
    for (auto _ : state)
        data::compactDatabase("nutridex.mde", "nutridex.mdb");
}

// The bare engine's quickest compaction that leaves the file whole at any moment: a compact
// copy (VACUUM INTO), flushed to the disk, that takes the file's place. On a copy of the
// working database, so that the program's connections keep theirs.
void compactionFloor(benchmark::State& state) {
    namespace fs = std::filesystem;
    // Overwriting lets a run start even when an interrupted one left its floor.mde behind.
    fs::copy_file("nutridex.mde", "floor.mde", fs::copy_options::overwrite_existing);
    for (auto _ : state) {
        // VACUUM INTO refuses a target that already has content; removing a file that is not there
        // is no error.
        fs::remove("floor.new");
        sqlite3* db = nullptr;
        if (sqlite3_open_v2("floor.mde", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "VACUUM INTO 'floor.new'", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        // The flush comes before the rename, so the name floor.mde never passes to a copy whose
        // content has yet to reach the disk.
        const int copy = ::open("floor.new", O_RDONLY);
        ::fsync(copy);
        ::close(copy);
        // The rename replaces floor.mde in one step, so from the second iteration on the input is
        // the already compacted result of the one before.
        fs::rename("floor.new", "floor.mde");
    }
    fs::remove("floor.mde");
}

} // namespace

// Gives the file-local search a name that other benchmark files can call.
void searchWindow(benchmark::State& state, const QString& text) {
    search(state, text);
}

void registerShellBenchmarks() {
    const std::pair<const char*, const char*> searches[] = {
        {"search a", "a"}, {"search butter", "butter"}, {"search rare word", "quinoa"}};
    for (const auto& [name, text] : searches) {
        const std::string floor = std::string("floor/") + name;
        // The text is captured by value, as the lambda runs long after this loop has ended.
        add(
            name, 0, [text = QString::fromLatin1(text)](benchmark::State& state) { search(state, text); },
            Timing::Manual);
        add(
            floor, 0,
            [text = std::string(text)](benchmark::State& state) {
                // Built once per run, ahead of the measured work; only bareQuery is repeated.
                const data::Query query = data::queries::foodSearch(text);
                const std::string sql = withBuiltInLike(query.sql);
                floorWindow(
                    state, [&] { return bareQuery(sql, query.parameters); }, 6495, 4995);
            },
            Timing::Manual);
        floorOf(name, floor, 1.5);
    }
    add("search no match", 10, searchWithoutMatch);
    add("planner overview opened", 0, overviewOpen, Timing::Manual);
    add(
        "floor/planner overview opened", 0,
        [](benchmark::State& state) {
            floorWindow(
                state, [] { return bareQuery(data::queries::plannerRowCount().sql); }, 4680, 3195);
        },
        Timing::Manual);
    floorOf("planner overview opened", "floor/planner overview opened", 1.5);
    // The count is fixed at 3 here and for the floor, so both medians rest on equally many
    // compactions.
    add("compaction", 1000, compaction)->Iterations(3);
    add("floor/compaction", 0, compactionFloor)->Iterations(3);
    floorOf("compaction", "floor/compaction", 1.5);
}

} // namespace bench
