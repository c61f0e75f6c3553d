// The Add Food window's matches, from the keystroke that ends a word to the matches painted
// again, against a bare list showing the rows that the engine's plain Like reads for the
// same words.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "Floors.h"
#include "Painted.h"
#include "Scenarios.h"
#include "WindowDriver.h"

#include "planner/AddFood.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

namespace bench {

namespace {

// Every typed word must occur in the name: the fastest plain query the engine has for it is
// a Like per word, which its index cannot help, over the names joined with their groups. A
// second word that is not typed is '%', which every name matches.
const std::string PlainMatches =
    "SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E FROM Food_nam INNER JOIN Food_grp ON "
    "Food_nam.FD_GRP_C = Food_grp.FD_GRP_C WHERE Food_nam.FD_NM_E LIKE ?1 AND Food_nam.FD_NM_E LIKE ?2";

struct Typed {
    const char* name;
    const char* before; // the text before the timed keystroke
    char key;           // the keystroke
};
const Typed Texts[] = {
    {"add food match a", "", 'a'},
    {"add food match banana", "banan", 'a'},
    {"add food match milk whole", "milk whol", 'e'},
    {"add food match rare word", "quino", 'a'},
};

void typeKey(QWidget* box, char key) {
    const QString text(QChar::fromLatin1(key));
    const auto code = static_cast<Qt::Key>(Qt::Key_A + (key - 'a'));
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &release);
}

void typedMatches(benchmark::State& state, const Typed& typed) {
    BenchDialogs dialogs;
    AddFood* addFood = nullptr;
    runUntilPainted([&] { addFood = ui::Window::open<AddFood>(nullptr); }, rowsOf<AddFood>());
    auto* find = addFood->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    for (auto _ : state) {
        state.PauseTiming();
        if (find->text() != QLatin1String(typed.before))
            runUntilPainted([&] { find->setText(QString::fromLatin1(typed.before)); }, rowsOf<AddFood>());
        deliverPostedEvents();
        state.ResumeTiming();
        state.SetIterationTime(runUntilPainted([&] { typeKey(find, typed.key); }, rowsOf<AddFood>()));
        state.counters["paints"] = lastPaintPasses();
    }
    // The list is given its rows a batch at a time: all of them, to count the matches.
    QAbstractItemModel* matches =
        addFood->findChild<QAbstractItemView*>(QStringLiteral("lstMatches"))->model();
    while (matches->canFetchMore({}))
        matches->fetchMore({});
    state.counters["rows"] = matches->rowCount();
    closeWindow(addFood);
}

BareRows plainMatches(const std::string& text) {
    std::vector<data::Value> words;
    std::size_t start = 0;
    while (words.size() < 2) {
        const std::size_t end = text.find(' ', start);
        words.emplace_back("%" + text.substr(start, end - start) + "%");
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (words.size() < 2)
        words.emplace_back("%");
    return bareQuery(PlainMatches, words);
}

void addFoodOpened(benchmark::State& state) {
    BenchDialogs dialogs;
    for (auto _ : state) {
        AddFood* addFood = nullptr;
        state.SetIterationTime(
            runUntilPainted([&] { addFood = ui::Window::open<AddFood>(nullptr); }, windowOf<AddFood>()));
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        closeWindow(addFood);
        state.ResumeTiming();
    }
}

} // namespace

void typedMatchesOf(benchmark::State& state, const char* before, char key) {
    typedMatches(state, {"", before, key});
}

void registerAddFoodBenchmarks() {
    for (const Typed& typed : Texts) {
        const std::string floor = std::string("floor/") + typed.name;
        add(
            typed.name, 16, [&typed](benchmark::State& state) { typedMatches(state, typed); },
            Timing::Manual);
        add(
            floor, 0,
            [&typed](benchmark::State& state) {
                const std::string text = std::string(typed.before) + typed.key;
                floorTypedList(
                    state, [&](int) { return plainMatches(text); }, 11400, 6000);
            },
            Timing::Manual);
        floorOf(typed.name, floor, 1.5);
    }
    add("add food window opened", 0, addFoodOpened, Timing::Manual);
}

} // namespace bench
