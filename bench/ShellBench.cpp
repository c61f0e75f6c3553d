// The food-name search, from the handler to the results window's grid filled, and the
// compaction and import on the full database.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "WindowDriver.h"

#include "app/SearchResults.h"
#include "app/Startup.h"
#include "data/Compaction.h"
#include "tools/Importer.h"
#include "tools/Progress.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace bench {

namespace {

void search(benchmark::State& state, const QString& text) {
    BenchDialogs dialogs;
    auto* startup = ui::Window::open<Startup>(nullptr);
    startup->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(text);
    auto* searchButton = startup->findChild<QPushButton*>(QStringLiteral("cmdButton_2"));
    int rows = 0;
    for (auto _ : state) {
        searchButton->click();
        state.PauseTiming();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* results = qobject_cast<SearchResults*>(window)) {
                rows = results->findChild<ui::DataGrid*>(QStringLiteral("DBGrid1"))->rowCount();
                closeWindow(results);
            }
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    closeWindow(startup);
}

void compaction(benchmark::State& state) {
    for (auto _ : state)
        data::compactDatabase("nutridex.mde", "nutridex.mdb");
}

std::filesystem::path cacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    return (cache && *cache ? std::filesystem::path(cache)
                            : std::filesystem::path(std::getenv("HOME")) / ".cache") /
           "nutridex";
}

void fullImport(benchmark::State& state) {
    importer::ImportOptions options;
    options.inputs = {cacheFolder() / "usr/share/cronometer/usda_sr24.jar",
                      cacheFolder() / "usr/lib/python3/dist-packages/gourmand/data/FOOD_DES.txt"};
    if (!std::filesystem::exists(options.inputs[0])) {
        state.SkipWithError("the Debian packages are not unpacked: run scripts/make-database");
        return;
    }
    options.output = "imported.mde";
    options.force = true;
    importer::Progress silent(stderr, false);
    for (auto _ : state)
        importer::runImport(options, silent);
}

} // namespace

void registerShellBenchmarks() {
    const std::pair<const char*, const char*> searches[] = {{"search a", "a"},
                                                            {"search butter", "butter"},
                                                            {"search rare word", "quinoa"},
                                                            {"search no match", "xyzzy"}};
    for (const auto& [name, text] : searches)
        add(name, std::string(name) == "search a" ? 30 : 10,
            [text = QString::fromLatin1(text)](benchmark::State& state) { search(state, text); });
    add("compaction", 1000, compaction)->Iterations(3);
    add("full import", 10000, fullImport)->Iterations(1);
}

} // namespace bench
