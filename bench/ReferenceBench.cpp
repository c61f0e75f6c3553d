// The reference window on the full database, with butter, salted (1 tbsp) or dried egg
// white (100 g): each pick, and the results from the click to the rows painted against
// their floors.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "WindowDriver.h"

#include "Floors.h"
#include "Painted.h"
#include "Scenarios.h"

#include "data/Queries.h"
#include "reference/ListBox.h"
#include "reference/Reference.h"
#include "reference/Results.h"
#include "ui/DataGrid.h"
#include "ui/DataList.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPushButton>

#include <string>
#include <vector>

namespace bench {

namespace {

const QString Dairy = QStringLiteral("Dairy and Egg Products");
const QString Butter = QStringLiteral("Butter, salted");
const QString Tablespoon = QStringLiteral("1 tbsp");
// Every food of the default data has the importer's gram portions, so values per 100 g
// are asked for with the "100 g" portion.
const QString DriedEggWhite = QStringLiteral("Egg, white, dried");
const QString HundredGrams = QStringLiteral("100 g");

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

} // namespace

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
    // Timed from the pick: where the user finds the food in the list is the user's way.
    ui::DataCombo* foods = comboOf(reference.window, "fpComboADO2");
    const int butter = foods->search(1, Butter);
    for (auto _ : state) {
        pickEntry(foods, butter);
        betweenActions(state);
    }
}

namespace {

void portionPick(benchmark::State& state) {
    ReferenceWindow reference;
    reference.pickFood(Butter, {});
    for (auto _ : state)
        pick(reference.window, "fpComboADO3", Tablespoon);
}

enum class Nutrients { All, EverySelected, SelectionChanged };

// The bare engine's staging of every nutrient but the first and of every nutrient, by turns as
// the program's benchmark stages them: the staged table emptied and filled in one transaction.
std::vector<std::string> selectionStagings() {
    const data::TableColumns staged = data::queries::selectedNutrients();
    const BareRows nutrients = bareQuery(data::queries::savedNutrients().sql);
    std::vector<std::string> stagings;
    for (const int first : {1, 0}) {
        std::string values;
        for (int row = first; row < nutrients.rows(); ++row)
            values += std::string(values.empty() ? "(" : ",(") +
                      std::to_string(
                          std::stoll(nutrients.cells[static_cast<std::size_t>(row * nutrients.columns)])) +
                      ")";
        stagings.push_back("BEGIN; DELETE FROM " + staged.table + "; INSERT INTO " + staged.table + " (" +
                           staged.columns.at(0) + ") VALUES " + values + "; COMMIT");
    }
    return stagings;
}

void results(benchmark::State& state, const QString& food, const QString& portion, Nutrients nutrients) {
    BenchDialogs dialogs;
    ReferenceWindow reference;
    reference.pickFood(food, portion);
    if (nutrients != Nutrients::All)
        reference.nutrients()->selectAll();
    auto* resultsButton = reference.window->findChild<QPushButton*>(QStringLiteral("cmdButton_1"));
    deliverPostedEvents();
    int rows = 0;
    for (auto _ : state) {
        if (nutrients == Nutrients::SelectionChanged) {
            // Every nutrient and every nutrient but the first by turns, so each click stages
            // a selection other than the one staged before.
            state.PauseTiming();
            QListWidgetItem* first = reference.nutrients()->item(0);
            first->setSelected(!first->isSelected());
            deliverPostedEvents();
            state.ResumeTiming();
        }
        state.SetIterationTime(runUntilPainted([&] { resultsButton->click(); }, rowsOf<Results>()));
        state.counters["paints"] = lastPaintPasses();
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
    struct Case {
        const char* name;
        const QString& food;
        QString portion;
        Nutrients nutrients;
        // The codes the reference window's hidden boxes then hold; the factor as the engine
        // writes the stored number as text, which is what its built-in LIKE compares.
        const char* foodCode;
        const char* factor;
    };
    const Case cases[] = {
        {"results portion, all nutrients", Butter, Tablespoon, Nutrients::All, "1001", "0.142"},
        {"results 100 g portion, all nutrients", DriedEggWhite, HundredGrams, Nutrients::All, "1173", "1.0"},
        {"results portion, every nutrient selected", Butter, Tablespoon, Nutrients::EverySelected, "1001",
         "0.142"},
        {"results 100 g portion, every nutrient selected", DriedEggWhite, HundredGrams,
         Nutrients::EverySelected, "1173", "1.0"},
        {"results portion, nutrient selection changed", Butter, Tablespoon, Nutrients::SelectionChanged,
         "1001", "0.142"},
        {"results 100 g portion, nutrient selection changed", DriedEggWhite, HundredGrams,
         Nutrients::SelectionChanged, "1173", "1.0"},
    };
    for (const Case& c : cases) {
        const std::string floor = std::string("floor/") + c.name;
        add(
            c.name, 0, [c](benchmark::State& state) { results(state, c.food, c.portion, c.nutrients); },
            Timing::Manual);
        add(
            floor, 0,
            [c](benchmark::State& state) {
                // The staged selection is every nutrient, as the program's benchmark leaves it
                // (or one nutrient fewer, every other time, when the selection changes).
                const data::Query query =
                    data::queries::referenceResults("1", c.foodCode, c.factor, c.nutrients != Nutrients::All);
                const std::string sql = withBuiltInLike(query.sql);
                const bool changes = c.nutrients == Nutrients::SelectionChanged;
                const std::vector<std::string> stagings =
                    changes ? selectionStagings() : std::vector<std::string>();
                std::size_t turn = 0;
                floorWindow(
                    state,
                    [&] {
                        // A changed selection is staged first, as the program must, with the
                        // engine's own durable commit.
                        if (changes)
                            bareExecute(stagings[turn++ % stagings.size()]);
                        return bareQuery(sql, query.parameters);
                    },
                    7920, 5490);
            },
            Timing::Manual);
        floorOf(c.name, floor, 1.5);
    }
    add("save nutrient selection, every nutrient", 10, saveSelection);
}

} // namespace bench
