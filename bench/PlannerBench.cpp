// The planner's windows on the full database at 20, 1,000 and 32,767 planner rows: the
// totals window and the item editor from the click to the window painted against their
// floors, Clear/Delete, single rows added, edited and deleted, and the carrying over of a
// planner by the importer.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "Floors.h"
#include "Painted.h"
#include "Scenarios.h"
#include "WindowDriver.h"

#include "data/Connection.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "planner/PlannerDetails.h"
#include "planner/PlannerDialog.h"
#include "planner/PlannerResults.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

namespace {

const int PlannerSizes[] = {20, 1000, 32767};

QPushButton* button(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

template <class W> W* shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(window))
            return found;
    return nullptr;
}

// The overview open on a planner of the given size, as the user reaches it.
struct Overview {
    QWidget startup;
    PlannerDialog* window = nullptr;

    explicit Overview(int rows) {
        fillPlanner(rows);
        window = ui::Window::open<PlannerDialog>(&startup);
        deliverPostedEvents();
    }
    Overview(const Overview&) = delete;
    Overview& operator=(const Overview&) = delete;
    ~Overview() { closeWindow(window); }
};

void totalsWindow(benchmark::State& state, int rows) {
    Overview overview(rows);
    auto* viewResults = button(overview.window, "cmdButton_2");
    int shownRows = 0;
    for (auto _ : state) {
        state.SetIterationTime(runUntilPainted([&] { viewResults->click(); }, rowsOf<PlannerResults>()));
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        auto* results = shown<PlannerResults>();
        shownRows = results->findChild<ui::DataGrid*>(QStringLiteral("DataGrid1"))->rowCount();
        closeWindow(results);
        state.ResumeTiming();
    }
    state.counters["rows"] = shownRows;
}

void totalsFloor(benchmark::State& state, int rows) {
    fillPlanner(rows);
    const std::string sql = withBuiltInLike(data::queries::plannerTotals().sql);
    floorWindow(
        state, [&] { return bareQuery(sql); }, 7860, 5370);
}

void totalsExport(benchmark::State& state, int rows) {
    fillPlanner(rows);
    QWidget opener;
    auto* window = ui::Window::open<PlannerResults>(&opener);
    auto* exportButton = button(window, "cmdExport");
    const QString path = QString::fromStdString((std::filesystem::current_path() / "totals.txt").string());
    BenchDialogs dialogs;
    for (auto _ : state) {
        dialogs.typeNext({QStringLiteral("Lunch"), path});
        exportButton->click();
        betweenActions(state);
    }
    if (dialogs.lastMessage() != QStringLiteral("Export completed: ") + path)
        state.SkipWithError(dialogs.lastMessage().toStdString().c_str());
    closeWindow(window);
}

void editorOpen(benchmark::State& state, int rows) {
    Overview overview(rows);
    auto* addEdit = button(overview.window, "cmdButton_0");
    for (auto _ : state) {
        state.SetIterationTime(runUntilPainted([&] { addEdit->click(); }, windowOf<PlannerDetails>()));
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        closeWindow(shown<PlannerDetails>());
        state.ResumeTiming();
    }
}

// What a bare program needs to show the first of n rows: the count and the first row.
void editorFloor(benchmark::State& state, int rows) {
    fillPlanner(rows);
    const std::string count = data::queries::plannerRowCount().sql;
    const data::TableColumns items = data::queries::plannerItems();
    const std::string first = data::RecordSet::tableSelect(items.table, items.columns) + " LIMIT 1";
    floorWindow(
        state,
        [&] {
            BareRows shownRows = bareQuery(first);
            shownRows.cells.push_back(bareQuery(count).cells.at(0));
            ++shownRows.columns;
            return shownRows;
        },
        7770, 3240);
}

void clearDelete(benchmark::State& state, int rows) {
    Overview overview(rows);
    auto* clear = button(overview.window, "cmdButton_1");
    for (auto _ : state) {
        state.SetIterationTime(runUntilPainted([&] { clear->click(); }, windowOf<PlannerDialog>()));
        state.PauseTiming();
        if (clear->isEnabled())
            state.SkipWithError("the list was not emptied");
        fillPlanner(rows);
        overview.window->CountRecords();
        deliverPostedEvents();
        state.ResumeTiming();
    }
}

// The editor open on the largest planner; each iteration changes one row.
struct Editor {
    BenchDialogs dialogs;
    Overview overview{32767};
    PlannerDetails* window = ui::Window::open<PlannerDetails>(overview.window);
    QLineEdit* amount = window->findChild<QLineEdit*>(QStringLiteral("txtFields_3"));

    Editor() {
        deliverPostedEvents();
        // The suite's own earlier writes (its planners of 32,767 rows) go to the disk first,
        // so the commits timed here do not wait behind them.
        sync();
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { closeWindow(window); }

    // The click that stores the change, to the editor painted again.
    double timedClick(const char* name) {
        return runUntilPainted([&] { button(window, name)->click(); }, windowOf<PlannerDetails>());
    }
    void check(benchmark::State& state) const {
        if (!dialogs.lastMessage().isEmpty() && dialogs.lastMessage() != QStringLiteral("Record deleted!"))
            state.SkipWithError(dialogs.lastMessage().toStdString().c_str());
    }
};

} // namespace

void itemEditorCategoryPick(benchmark::State& state) {
    QWidget opener;
    auto* window = ui::Window::open<PlannerDetails>(&opener);
    button(window, "cmdAdd")->click();
    ui::DataCombo* foods = comboOf(window, "fpComboADO2");
    for (auto _ : state) {
        pick(window, "fpComboADO1", QStringLiteral("Vegetables and Vegetable Products"));
        betweenActions(state);
    }
    if (foods->count() == 0)
        state.SkipWithError("the pick listed no foods");
    closeWindow(window);
}

namespace {

void rowAdded(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) {
        state.PauseTiming();
        button(editor.window, "cmdAdd")->click();
        pick(editor.window, "fpComboADO1", QStringLiteral("Dairy and Egg Products"));
        pick(editor.window, "fpComboADO2", QStringLiteral("Butter, salted"));
        pick(editor.window, "fpComboADO3", QStringLiteral("1 tbsp"));
        editor.amount->setText(QStringLiteral("2"));
        deliverPostedEvents();
        state.ResumeTiming();
        state.SetIterationTime(editor.timedClick("cmdUpdate"));
    }
    editor.check(state);
}

void rowEdited(benchmark::State& state) {
    Editor editor;
    int amount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        button(editor.window, "cmdEdit")->click();
        editor.amount->setText(QString::number(1 + amount++ % 5));
        deliverPostedEvents();
        state.ResumeTiming();
        state.SetIterationTime(editor.timedClick("cmdUpdate"));
    }
    editor.check(state);
}

void rowDeleted(benchmark::State& state) {
    Editor editor;
    for (auto _ : state)
        state.SetIterationTime(editor.timedClick("cmdDelete")); // answered Yes, then "Record deleted!"
    editor.check(state);
}

std::filesystem::path cacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    return (cache && *cache ? std::filesystem::path(cache)
                            : std::filesystem::path(std::getenv("HOME")) / ".cache") /
           "nutridex";
}

// The imports over a planner of 32,767 rows and over an empty one, timed by pairs: each
// repetition imports over both, the two in turn (with them first, then without them first), so a
// drift of the machine over the run falls on both alike. The carrying over is the median of the
// pairs' differences.
struct ImportPair {
    double withRows = 0; // seconds
    double without = 0;
};
std::vector<ImportPair>& importPairs() {
    static std::vector<ImportPair> pairs;
    return pairs;
}

double medianOf(std::vector<double> values) {
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double medianOfPairs(const std::function<double(const ImportPair&)>& part) {
    std::vector<double> values;
    for (const ImportPair& pair : importPairs())
        values.push_back(part(pair) * 1000);
    return medianOf(values);
}

// nutridex-import --force over a copy of source, run as the user runs it, in a process of its
// own: the seconds from its start to its end.
double importOver(const std::filesystem::path& source) {
    const std::filesystem::path cache = cacheFolder();
    std::filesystem::copy_file(source, "imported.mde", std::filesystem::copy_options::overwrite_existing);
    // The copy goes to the disk first, so the import's own flushes do not wait behind it.
    sync();
    const auto started = std::chrono::steady_clock::now();
    const std::string failure =
        runProcess({NUTRIDEX_IMPORT_PROGRAM, "--force", "--output=imported.mde", "jar",
                    (cache / "usr/share/cronometer/usda_sr24.jar").string(),
                    (cache / "usr/lib/python3/dist-packages/gourmand/data/FOOD_DES.txt").string()},
                   {}, "import.log", std::chrono::seconds(300));
    if (!failure.empty())
        throw std::runtime_error(failure);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void importPair(benchmark::State& state) {
    if (!std::filesystem::exists(cacheFolder() / "usr/share/cronometer/usda_sr24.jar")) {
        state.SkipWithError("the Debian packages are not unpacked: run scripts/make-database");
        return;
    }
    for (auto _ : state) {
        ImportPair pair;
        try {
            // The two databases, made at the first pair: the working copy with the planner and
            // with none.
            if (importPairs().empty()) {
                fillPlanner(32767);
                std::filesystem::copy_file(workDatabase(), "planner-32767.mde",
                                           std::filesystem::copy_options::overwrite_existing);
                runSql("DELETE FROM Planner");
                std::filesystem::copy_file(workDatabase(), "planner-empty.mde",
                                           std::filesystem::copy_options::overwrite_existing);
            }
            if (importPairs().size() % 2 == 0) {
                pair.withRows = importOver("planner-32767.mde");
                pair.without = importOver("planner-empty.mde");
            } else {
                pair.without = importOver("planner-empty.mde");
                pair.withRows = importOver("planner-32767.mde");
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        importPairs().push_back(pair);
        state.SetIterationTime(pair.without);
        state.counters["with 32767 rows ms"] = pair.withRows * 1000;
    }
}

} // namespace

void registerPlannerBenchmarks() {
    add("planner overview count at 32767 rows", 10, [](benchmark::State& state) {
        Overview overview(32767);
        for (auto _ : state)
            overview.window->CountRecords();
    });
    for (const int rows : PlannerSizes) {
        const std::string suffix = " at " + std::to_string(rows) + " rows";
        const std::string totals = "planner totals window" + suffix;
        add(
            totals, 0, [rows](benchmark::State& state) { totalsWindow(state, rows); }, Timing::Manual);
        add(
            "floor/" + totals, 0, [rows](benchmark::State& state) { totalsFloor(state, rows); },
            Timing::Manual);
        floorOf(totals, "floor/" + totals, 1.5);
        const std::string editor = "planner editor opened" + suffix;
        add(
            editor, rows == 32767 ? 10 : 0, [rows](benchmark::State& state) { editorOpen(state, rows); },
            Timing::Manual);
        add(
            "floor/" + editor, 0, [rows](benchmark::State& state) { editorFloor(state, rows); },
            Timing::Manual);
        floorOf(editor, "floor/" + editor, 1.5);
        add("planner export" + suffix, 10, [rows](benchmark::State& state) { totalsExport(state, rows); });
    }
    for (const int rows : {1000, 32767})
        add(
            "planner Clear/Delete at " + std::to_string(rows) + " rows", rows == 32767 ? 50 : 0,
            [rows](benchmark::State& state) { clearDelete(state, rows); }, Timing::Manual)
            ->Iterations(3);
    derive({"Clear/Delete time per row, 32767 rows over 1000 rows (1 or less: linear or better)",
            [](const auto& median) {
                return (median("planner Clear/Delete at 32767 rows") / 32767) /
                       (median("planner Clear/Delete at 1000 rows") / 1000);
            },
            1, "x"});
    add("planner row added (Update) at 32767 rows", 3, rowAdded, Timing::Manual);
    add("planner row edited (Update) at 32767 rows", 3, rowEdited, Timing::Manual);
    // What the engine alone needs to store one changed amount, with the layout's triggers and
    // the commit (the disk's share of the edited row): a figure beside the budget.
    add("floor/planner row edited (Update) at 32767 rows", 0, [](benchmark::State& state) {
        fillPlanner(32767);
        sync();
        for (auto _ : state)
            bareQuery(
                "UPDATE Planner SET Amount = 1 + Amount % 5 WHERE rowid = (SELECT min(rowid) FROM Planner)");
    });
    floorOf("planner row edited (Update) at 32767 rows", "floor/planner row edited (Update) at 32767 rows",
            0);
    add("planner row deleted at 32767 rows", 3, rowDeleted, Timing::Manual);

    // One pair of imports per repetition, nine pairs; the time is the import over the empty
    // planner.
    add("import --force, empty planner", 10000, importPair, Timing::Manual)->Iterations(1)->Repetitions(9);
    derive({"import --force, planner of 32767 rows (in turn with the empty planner)", [](const auto& median) {
                return std::isnan(median("import --force, empty planner"))
                           ? std::nan("")
                           : medianOfPairs([](const ImportPair& pair) { return pair.withRows; });
            }});
    derive({"carrying 32767 planner rows over (median of the pairs' import time with them minus without)",
            [](const auto& median) {
                return std::isnan(median("import --force, empty planner"))
                           ? std::nan("")
                           : medianOfPairs(
                                 [](const ImportPair& pair) { return pair.withRows - pair.without; });
            },
            500});
}

} // namespace bench
