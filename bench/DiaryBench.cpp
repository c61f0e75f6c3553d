// The Diary on a diary of three years (1,095 days of 15 items, drawn from 400 foods spread
// over the database, as a person eats the same foods again and again): opening it, moving to
// the next day and adding an item through Add Food, each to the Diary's rows painted,
// against a bare table window showing the same rows; a range of 365 days from the click on
// OK to the averages painted; and the totals window of the open day on that database.
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "Floors.h"
#include "Painted.h"
#include "WindowDriver.h"

#include "data/Connection.h"
#include "data/Diary.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "planner/AddFood.h"
#include "planner/Diary.h"
#include "planner/DiaryRange.h"
#include "planner/PlannerResults.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <string>

namespace bench {

namespace {

constexpr int DiaryDays = 1095;
constexpr int ItemsPerDay = 15;
constexpr int DiaryFoods = 400;
// The diary's last day, which is open.
const QDate LastDay(2026, 12, 19);

std::string isoText(const QDate& day) {
    return day.toString(Qt::ISODate).toStdString();
}

// Fills the diary once per run: the benchmarks after the first find it filled.
void fillDiary() {
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    fillPlanner(0);
    const std::string first = isoText(LastDay.addDays(1 - DiaryDays));
    runSql("CREATE TEMP TABLE Food (k INTEGER PRIMARY KEY, FD_C, FD_GRP_C, Factor);"
           "INSERT INTO Food SELECT row_number() OVER (ORDER BY c.FD_C) - 1, c.FD_C, f.FD_GRP_C, "
           "min(c.CONV_FAC) FROM Conv_fac c JOIN Food_nam f ON f.FD_C = c.FD_C GROUP BY c.FD_C;"
           "DELETE FROM Food WHERE k % ((SELECT count(*) FROM Food) / " +
           std::to_string(DiaryFoods) +
           ") <> 0;"
           "WITH RECURSIVE Day(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM Day WHERE d + 1 < " +
           std::to_string(DiaryDays) +
           "), Item(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM Item WHERE i + 1 < " +
           std::to_string(ItemsPerDay) +
           ") INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
           "SELECT date('" +
           first + "', '+' || d || ' days'), 1 + i * 4 / " + std::to_string(ItemsPerDay) +
           ", i + 1, 1 + (d + i) % 3, Factor, FD_C, FD_GRP_C FROM Day CROSS JOIN Item "
           "JOIN (SELECT row_number() OVER (ORDER BY k) - 1 AS n, * FROM Food) ON n = (d * 7 + i * 31) % " +
           std::to_string(DiaryFoods) +
           ";"
           "DROP TABLE Food;"
           "UPDATE Diary_open SET Day = '2000-01-01';");
    data::diary::moveToDay(*data::sharedConnection(data::settings::PlannerConnection), isoText(LastDay));
}

template <class W> W* shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

void diaryOpened(benchmark::State& state) {
    fillDiary();
    QWidget overview;
    for (auto _ : state) {
        state.SetIterationTime(runUntilPainted([&] { ui::Window::open<Diary>(&overview); }, rowsOf<Diary>()));
        state.counters["paints"] = lastPaintPasses();
        closeWindow(shown<Diary>());
    }
}

// Back and forth between the last two days, so every move finds a day of 15 items.
void nextDay(benchmark::State& state) {
    fillDiary();
    QWidget overview;
    auto* diary = ui::Window::open<Diary>(&overview);
    deliverPostedEvents();
    auto* previous = diary->findChild<QPushButton*>(QStringLiteral("cmdPreviousDay"));
    auto* next = diary->findChild<QPushButton*>(QStringLiteral("cmdNextDay"));
    for (auto _ : state) {
        runUntilPainted([&] { previous->click(); }, rowsOf<Diary>());
        deliverPostedEvents();
        state.SetIterationTime(runUntilPainted([&] { next->click(); }, rowsOf<Diary>()));
    }
    closeWindow(diary);
}

// From the click on Add in Add Food, opened from the Diary with a food and amount chosen, to
// the Diary's rows painted with the new item; the item is taken out again between rounds.
void itemAdded(benchmark::State& state) {
    fillDiary();
    BenchDialogs dialogs;
    QWidget overview;
    auto* diary = ui::Window::open<Diary>(&overview);
    deliverPostedEvents();
    // Add Food painted, and so the Diary painting again behind it.
    runUntilPainted([&] { diary->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click(); },
                    windowOf<AddFood>());
    deliverPostedEvents();
    AddFood* addFood = shown<AddFood>();
    // Beside the Diary, as a person moves it to see the Diary's rows: the X server exposes no
    // part of a window that another covers, and so nothing of it is painted.
    addFood->move(0, 0);
    deliverPostedEvents();
    auto* find = addFood->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    auto* amount = addFood->findChild<QLineEdit*>(QStringLiteral("txtAmount"));
    auto* add = addFood->findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    auto connection = data::sharedConnection(data::settings::PlannerConnection);
    for (auto _ : state) {
        find->setText(QStringLiteral("bananas raw"));
        amount->setText(QStringLiteral("1"));
        deliverPostedEvents();
        state.SetIterationTime(runUntilPainted([&] { add->click(); }, rowsOf<Diary>()));
        connection->execute("DELETE FROM Planner WHERE rowid = (SELECT max(rowid) FROM Planner)");
    }
    closeWindow(addFood);
    closeWindow(diary);
}

void rangeOfAYear(benchmark::State& state) {
    fillDiary();
    BenchDialogs dialogs;
    QWidget overview;
    auto* diary = ui::Window::open<Diary>(&overview);
    deliverPostedEvents();
    for (auto _ : state) {
        diary->findChild<QPushButton*>(QStringLiteral("cmdRange"))->click();
        deliverPostedEvents();
        DiaryRange* range = shown<DiaryRange>();
        range->findChild<QDateEdit*>(QStringLiteral("dtpFirst"))->setDate(LastDay.addDays(-364));
        auto* ok = range->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        state.SetIterationTime(runUntilPainted([&] { ok->click(); }, rowsOf<PlannerResults>()));
        closeWindow(shown<PlannerResults>());
    }
    closeWindow(diary);
}

void totalsOfTheOpenDay(benchmark::State& state) {
    fillDiary();
    QWidget overview;
    for (auto _ : state) {
        state.SetIterationTime(
            runUntilPainted([&] { ui::Window::open<PlannerResults>(&overview); }, rowsOf<PlannerResults>()));
        closeWindow(shown<PlannerResults>());
    }
}

BareRows bare(const data::Query& query) {
    return bareQuery(withBuiltInLike(query.sql), query.parameters);
}

[[maybe_unused]] const bool Registered = [] {
    const std::string opened = "diary opened, 3 years";
    add(opened, 0, diaryOpened, Timing::Manual);
    add(
        "floor/" + opened, 0,
        [](benchmark::State& state) {
            fillDiary();
            floorWindow(
                state, [] { return bare(data::queries::diaryOpenDayItems()); }, 10800, 8400);
        },
        Timing::Manual);
    floorOf(opened, "floor/" + opened, 1.5);

    const std::string next = "diary next day, 3 years";
    add(next, 0, nextDay, Timing::Manual);
    add(
        "floor/" + next, 0,
        [](benchmark::State& state) {
            fillDiary();
            floorWindow(
                state, [] { return bare(data::queries::diaryDayItems(isoText(LastDay.addDays(-1)))); }, 10800,
                8400);
        },
        Timing::Manual);
    floorOf(next, "floor/" + next, 1.5);

    const std::string added = "diary item added, 3 years";
    add(added, 0, itemAdded, Timing::Manual);
    add(
        "floor/" + added, 0,
        [](benchmark::State& state) {
            fillDiary();
            floorWindow(
                state, [] { return bare(data::queries::diaryOpenDayItems()); }, 10800, 8400);
        },
        Timing::Manual);
    floorOf(added, "floor/" + added, 1.5);

    add("diary range of 365 days, averages painted", 50, rangeOfAYear, Timing::Manual);

    const std::string totals = "totals window, open day of a 3-year diary";
    add(totals, 0, totalsOfTheOpenDay, Timing::Manual);
    add(
        "floor/" + totals, 0,
        [](benchmark::State& state) {
            fillDiary();
            floorWindow(
                state, [] { return bare(data::queries::plannerTotals()); }, 7860, 5370);
        },
        Timing::Manual);
    floorOf(totals, "floor/" + totals, 1.5);
    return true;
}();

} // namespace

} // namespace bench
