/*
 * Keeps the food items of each day, with the open day's items in the planner list and the other
 * days' items stored apart under their day. Opening another day swaps the two, so readers and
 * writers first compare the day they are given with the open one to pick the place. Adding,
 * changing, removing and copying items run in one transaction that first keeps the day's items as
 * a step and then writes. Undo takes the last step, opens its day and puts the kept items back.
 */
#include "Diary.h"

#include "Connection.h"
#include "PlannerTotals.h"
#include "Queries.h"
#include "Translatable.h"

namespace data::diary {

// A value that is not a number counts as 0, and whatever lies outside 1 to 4 becomes Snacks, so 0
// and 5 both give Snacks and the cast only sees a number in range.
Meal mealOf(const Value& value) {
    const std::int64_t number = value.isNumber() ? value.toInteger() : 0;
    return number >= 1 && number <= 4 ? static_cast<Meal>(number) : Meal::Snacks;
}

namespace {

// Keeps a missing value apart from a real 0.
std::optional<double> numberOf(const Value& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Reads columns by position, so the queries for one open item, the open day and a stored day must
// all give these nine columns in the same order.
std::vector<Item> itemsOf(Connection& connection, const Query& query) {
    std::vector<Item> items;
    Statement rows = prepare(connection, query);
    while (rows.step()) {
        Item item;
        item.id = rows.column(0).toInteger();
        item.meal = mealOf(rows.column(1));
        item.amount = rows.column(2).toDouble();
        item.factor = rows.column(3).toDouble();
        item.food = rows.column(4).toInteger();
        item.group = rows.column(5).toInteger();
        item.foodName = rows.column(6).toText();
        item.portion = rows.column(7).toText();
        item.energy = numberOf(rows.column(8));
        items.push_back(std::move(item));
    }
    return items;
}

// No row gives an empty text, which openDayIn takes to mean that no day is open.
std::string textOf(Connection& connection, const Query& query) {
    Statement row = prepare(connection, query);
    return row.step() ? row.column(0).toText() : std::string();
}

void run(Connection& connection, const Query& query) {
    Statement statement = prepare(connection, query);
    while (statement.step()) {
    }
}

// Whether the item is stored as shown: removed, changed meanwhile, or as it was.
Outcome stored(Connection& connection, const Item& shown) {
    const std::vector<Item> now = itemsOf(connection, queries::diaryOpenDayItem(shown.id));
    if (now.empty())
        return Outcome::Removed;
    const Item& item = now.front();
    // Amounts and factors are compared exactly. The food's name, the portion text and the energy
    // are left out, so a difference in those alone still counts as Done.
    const bool same = item.meal == shown.meal && item.amount == shown.amount && item.factor == shown.factor &&
                      item.food == shown.food && item.group == shown.group;
    return same ? Outcome::Done : Outcome::Changed;
}

// Writes rows into the planner list, each with its meal. Its two statements are prepared
// once: an insert into the planner list compiles the list's triggers, which takes longer
// than running it.
class PlannerRows {
public:
    // The zeros only fill the parameters; add binds the real values before either statement runs.
    explicit PlannerRows(Connection& connection)
        : m_insert(prepare(connection, queries::plannerInsert(0, 0, 0, 0)))
        , m_meal(prepare(connection, queries::plannerMealOfLastInsert(0))) {}

    void add(const Value& amount, const Value& factor, const Value& food, const Value& group, Meal meal) {
        m_insert.bind(1, amount);
        m_insert.bind(2, factor);
        m_insert.bind(3, food);
        m_insert.bind(4, group);
        m_insert.step();
        // SQLite refuses new values for a statement that has been stepped and not reset, so both
        // are reset for the next add. The insert comes first because the meal goes to the row
        // inserted last.
        m_insert.reset();
        m_meal.bind(1, Value(static_cast<std::int64_t>(meal)));
        m_meal.step();
        m_meal.reset();
    }

private:
    Statement m_insert;
    Statement m_meal;
};

// Puts the rows of a query (meal, amount, factor, food, group) into the planner list, in
// their order, each with its meal.
void openItems(Connection& connection, const Query& query) {
    Statement items = prepare(connection, query);
    PlannerRows rows(connection);
    while (items.step())
        rows.add(items.column(1), items.column(2), items.column(3), items.column(4), mealOf(items.column(0)));
}

// moveToDay inside the caller's transaction.
void openDayIn(Connection& connection, const std::string& day) {
    const std::string open = openDay(connection);
    if (open == day)
        return;
    // The old day was read above, before this overwrites the setting, because the list's rows are
    // still to be stored under it. Going from day A to day B stores the list under A, replaces it
    // with B's items and then removes B's stored copy.
    run(connection, queries::keepDiaryOpenDay(day));
    // Without a day of their own (the setting gone), the rows stay and join the new day's.
    if (!open.empty()) {
        run(connection, queries::diaryStoreOpenDay(open));
        beginPlannerReplace(connection);
    } else {
        beginPlannerBulkInsert(connection);
    }
    openItems(connection, queries::diaryItemsToOpen(day));
    // Only after the items are in the list may their stored copy go; left there, the day would
    // have its items in both places.
    run(connection, queries::diaryRemoveDay(day));
    endPlannerBulkInsert(connection);
}

long long plannerRows(Connection& connection) {
    Statement count = prepare(connection, queries::plannerRowCount());
    return count.step() ? count.column(0).toInteger() : 0;
}

} // namespace

const char* mealName(Meal meal) {
    switch (meal) {
    case Meal::Breakfast:
        return NUTRIDEX_TRANSLATE_NOOP("data::diary", "Breakfast");
    case Meal::Lunch:
        return NUTRIDEX_TRANSLATE_NOOP("data::diary", "Lunch");
    case Meal::Dinner:
        return NUTRIDEX_TRANSLATE_NOOP("data::diary", "Dinner");
    case Meal::Snacks:
        // Snacks shares the return below with a value that is none of the four, so a name is
        // returned on every path.
        break;
    }
    return NUTRIDEX_TRANSLATE_NOOP("data::diary", "Snacks");
}

std::string openDay(Connection& connection) {
    return textOf(connection, queries::diaryOpenDay());
}

void moveToDay(Connection& connection, const std::string& day) {
    Transaction transaction(connection);
    openDayIn(connection, day);
    transaction.commit();
}

// Must run before the change it is kept for, as it saves the items as they are now. It opens no
// transaction itself: the functions here call it inside theirs, so the step and the change are
// committed or rolled back together. An empty day means the open one.
void keepStep(Connection& connection, const std::string& action, const std::string& day) {
    const std::string open = openDay(connection);
    const std::string kept = day.empty() ? open : day;
    run(connection, queries::diaryKeepStep(kept, action));
    // Read at once, because the item rows inserted next would replace it as the last row id.
    const std::int64_t step = connection.lastInsertRowid();
    run(connection,
        kept == open ? queries::diaryKeepOpenDayItems(step) : queries::diaryKeepDayItems(step, kept));
    run(connection, queries::diaryOldStepItems());
    run(connection, queries::diaryOldSteps());
}

std::optional<Undone> undo(Connection& connection) {
    Transaction transaction(connection);
    Statement last = prepare(connection, queries::diaryLastStep());
    if (!last.step())
        return std::nullopt;
    const std::int64_t step = last.column(0).toInteger();
    Undone undone{last.column(2).toText(), last.column(1).toText()};
    // The step's values are taken out first, since a row's columns cannot be read after the reset.
    last.reset();
    // The step may belong to a day that is not open. Opening it first lets the restore work on the
    // planner list alone, and that day stays open afterwards.
    openDayIn(connection, undone.day);
    // Counted after the day was opened, so both counts are of the same day: three rows in the list
    // and two in the step give 3 before and 2 after.
    undone.itemsBefore = plannerRows(connection);
    beginPlannerReplace(connection);
    openItems(connection, queries::diaryStepItems(step));
    endPlannerBulkInsert(connection);
    undone.itemsAfter = plannerRows(connection);
    // With the step gone, the next undo takes the one before it. The same transaction covers the
    // restore, so a failure keeps the step.
    run(connection, queries::diaryRemoveStepItems(step));
    run(connection, queries::diaryRemoveStep(step));
    transaction.commit();
    return undone;
}

// Without a stored meal the answer is Snacks, as for a number out of range.
Meal currentMeal(Connection& connection) {
    Statement row = prepare(connection, queries::diaryMeal());
    return row.step() ? mealOf(row.column(0)) : Meal::Snacks;
}

void setCurrentMeal(Connection& connection, Meal meal) {
    Transaction transaction(connection);
    run(connection, queries::keepDiaryMeal(static_cast<int>(meal)));
    transaction.commit();
}

std::vector<Item> dayItems(Connection& connection, const std::string& day) {
    if (day == openDay(connection))
        return itemsOf(connection, queries::diaryOpenDayItems());
    return itemsOf(connection, queries::diaryDayItems(day));
}

Totals dayTotals(Connection& connection, const std::string& day) {
    Statement rows = prepare(connection, day == openDay(connection) ? queries::diaryOpenDayTotals()
                                                                    : queries::diaryDayTotals(day));
    Totals totals;
    while (rows.step()) {
        const std::optional<double> value = numberOf(rows.column(1));
        // Each row is a number and its value. Other numbers are passed over, and a total whose row
        // does not come keeps its initial value.
        switch (rows.column(0).toInteger()) {
        case 208:
            totals.energy = value;
            break;
        case 203:
            totals.protein = value;
            break;
        case 204:
            totals.fat = value;
            break;
        case 205:
            totals.carbohydrate = value;
            break;
        }
    }
    return totals;
}

std::vector<std::string> daysWithItems(Connection& connection, const std::string& first,
                                       const std::string& last) {
    std::vector<std::string> days;
    Statement rows = prepare(connection, queries::diaryDaysWithItems(first, last));
    while (rows.step())
        days.push_back(rows.column(0).toText());
    return days;
}

long long copyItems(Connection& connection, const std::string& from, std::optional<Meal> meal,
                    const std::string& to, bool replace) {
    Transaction transaction(connection);
    // The items are read in full before anything is written, so a day can be copied onto itself
    // even when it is being replaced.
    std::vector<Item> items = dayItems(connection, from);
    if (meal)
        std::erase_if(items, [&](const Item& item) { return item.meal != *meal; });
    // The step is kept for the day that receives the items, as that is the one that changes.
    keepStep(connection, NUTRIDEX_TRANSLATE_NOOP("data::diary", "Copy"), to);
    if (to == openDay(connection)) {
        // Replacing clears the whole receiving day, not just the chosen meal: copying one lunch
        // item over a day of five leaves one.
        if (replace)
            beginPlannerReplace(connection);
        else
            beginPlannerBulkInsert(connection);
        PlannerRows rows(connection);
        for (const Item& item : items)
            rows.add(Value(item.amount), Value(item.factor), Value(item.food), Value(item.group), item.meal);
        endPlannerBulkInsert(connection);
    } else {
        if (replace)
            run(connection, queries::diaryRemoveDay(to));
        for (const Item& item : items)
            run(connection, queries::diaryInsertItem(to, static_cast<int>(item.meal), item.amount,
                                                     item.factor, item.food, item.group));
    }
    transaction.commit();
    return static_cast<long long>(items.size());
}

std::int64_t addItem(Connection& connection, Meal meal, double amount, double factor, std::int64_t food,
                     std::int64_t group) {
    Transaction transaction(connection);
    keepStep(connection, NUTRIDEX_TRANSLATE_NOOP("data::diary", "Add"));
    run(connection, queries::plannerInsert(amount, factor, food, group));
    // Taken before the meal is written, while the planner row is still the last one inserted.
    const std::int64_t id = connection.lastInsertRowid();
    run(connection, queries::plannerMealOfLastInsert(static_cast<int>(meal)));
    transaction.commit();
    return id;
}

Outcome changeItem(Connection& connection, const Item& shown, Meal meal, double amount, double factor) {
    Transaction transaction(connection);
    const Outcome outcome = stored(connection, shown);
    // Leaving without a commit rolls back. No step has been kept yet, so a refused change adds
    // nothing to undo.
    if (outcome != Outcome::Done)
        return outcome;
    keepStep(connection, NUTRIDEX_TRANSLATE_NOOP("data::diary", "Edit"));
    // The amount and factor are written together, the meal on its own, and each only if it differs
    // from the item shown.
    if (amount != shown.amount || factor != shown.factor)
        run(connection, queries::plannerChange(shown.id, amount, factor));
    if (meal != shown.meal)
        run(connection, queries::plannerMealChange(shown.id, static_cast<int>(meal)));
    transaction.commit();
    return Outcome::Done;
}

Outcome removeItem(Connection& connection, const Item& shown) {
    Transaction transaction(connection);
    // Checked by content and not just by id, so an item changed since it was shown is reported and
    // left in place.
    const Outcome outcome = stored(connection, shown);
    if (outcome != Outcome::Done)
        return outcome;
    keepStep(connection, NUTRIDEX_TRANSLATE_NOOP("data::diary", "Remove"));
    run(connection, queries::plannerDelete(shown.id));
    transaction.commit();
    return Outcome::Done;
}

} // namespace data::diary
