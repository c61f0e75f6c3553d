// The reference window on the full database, with butter, salted (1 tbsp) or a food
// without portions, from each handler to the rows in the window.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "WindowDriver.h"

#include "reference/ListBox.h"
#include "reference/Reference.h"
#include "reference/Results.h"
#include "ui/DataGrid.h"
#include "ui/DataList.h"

#include <QApplication>
#include <QPushButton>

namespace bench {

namespace {

const QString Dairy = QStringLiteral("Dairy and Egg Products");
const QString Butter = QStringLiteral("Butter, salted");
const QString Tablespoon = QStringLiteral("1 tbsp");
// A food without portions: values per 100 g.
const QString DriedEggWhite = QStringLiteral("Egg, white, dried");

struct ReferenceWindow {
    QWidget opener;
    Reference* window = ui::Window::open<Reference>(&opener);

    ReferenceWindow() = default;
    ReferenceWindow(const ReferenceWindow&) = delete;
    ReferenceWindow& operator=(const ReferenceWindow&) = delete;
    ~ReferenceWindow() { closeWindow(window); }

    void pickFood(const QString& food, const QString& portion) {
        pick(window, "fpComboADO1", Dairy);
        pick(window, "fpComboADO2", food);
        if (!portion.isEmpty())
            pick(window, "fpComboADO3", portion);
    }
    ui::DataList* nutrients() { return window->findChild<ui::DataList*>(QStringLiteral("fpListADO1")); }
};

void openReference(benchmark::State& state) {
    QWidget opener;
    for (auto _ : state) {
        auto* window = ui::Window::open<Reference>(&opener);
        state.PauseTiming();
        closeWindow(window);
        state.ResumeTiming();
    }
}

void categoryPick(benchmark::State& state) {
    ReferenceWindow reference;
    for (auto _ : state) {
        pick(reference.window, "fpComboADO1", Dairy);
        betweenActions(state);
    }
}

void itemPick(benchmark::State& state) {
    ReferenceWindow reference;
    pick(reference.window, "fpComboADO1", Dairy);
    for (auto _ : state) {
        pick(reference.window, "fpComboADO2", Butter);
        betweenActions(state);
    }
}

void portionPick(benchmark::State& state) {
    ReferenceWindow reference;
    reference.pickFood(Butter, {});
    for (auto _ : state)
        pick(reference.window, "fpComboADO3", Tablespoon);
}

void results(benchmark::State& state, const QString& food, const QString& portion, bool everyNutrient) {
    BenchDialogs dialogs;
    ReferenceWindow reference;
    reference.pickFood(food, portion);
    if (everyNutrient)
        reference.nutrients()->selectAll();
    auto* resultsButton = reference.window->findChild<QPushButton*>(QStringLiteral("cmdButton_1"));
    int rows = 0;
    for (auto _ : state) {
        resultsButton->click();
        state.PauseTiming();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<Results*>(window)) {
                rows = shown->findChild<ui::DataGrid*>(QStringLiteral("DataGrid1"))->rowCount();
                closeWindow(shown);
            }
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void saveSelection(benchmark::State& state) {
    BenchDialogs dialogs;
    ReferenceWindow reference;
    reference.pickFood(Butter, Tablespoon);
    reference.nutrients()->selectAll();
    for (auto _ : state) {
        ListBox::SaveNutrientSelection(*reference.nutrients());
        betweenActions(state);
    }
}

} // namespace

void registerReferenceBenchmarks() {
    add("reference open", 10, openReference);
    add("reference category pick", 10, categoryPick);
    add("reference item pick", 10, itemPick);
    add("reference portion pick", 10, portionPick);
    add("results portion, all nutrients", 10,
        [](benchmark::State& state) { results(state, Butter, Tablespoon, false); });
    add("results 100g, all nutrients", 10,
        [](benchmark::State& state) { results(state, DriedEggWhite, {}, false); });
    add("results portion, every nutrient selected", 10,
        [](benchmark::State& state) { results(state, Butter, Tablespoon, true); });
    add("results 100g, every nutrient selected", 10,
        [](benchmark::State& state) { results(state, DriedEggWhite, {}, true); });
    add("save nutrient selection, every nutrient", 10, saveSelection);
}

} // namespace bench
