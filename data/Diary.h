#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data {

class Connection;
class Value;

// The diary: every day has its own list of items, each item in a meal. The open day's list
// is the planner list (table Planner), which every planner window shows and totals; the
// other days wait in Diary_item until they are opened (data/schema-upgrade-8.sql). A day
// is a date written YYYY-MM-DD. Every change is one transaction.
namespace diary {

enum class Meal : int { Breakfast = 1, Lunch = 2, Dinner = 3, Snacks = 4 };
inline constexpr Meal Meals[] = {Meal::Breakfast, Meal::Lunch, Meal::Dinner, Meal::Snacks};
const char* mealName(Meal meal);
// The meal a stored value names; Snacks for none, or for a value that is no meal.
Meal mealOf(const Value& value);

struct Item {
    std::int64_t id = 0; // the rowid in Planner of an item of the open day
    Meal meal = Meal::Snacks;
    double amount = 0;
    double factor = 0;
    std::int64_t food = 0;
    std::int64_t group = 0;
    std::string foodName;
    std::string portion;          // the food's measure of that factor; empty when it has none
    std::optional<double> energy; // kcal; none when the food has no known energy
    // A portion weighs its factor times 100 g.
    double grams() const { return factor * 100 * amount; }
};

struct Totals {
    std::optional<double> energy;  // kcal
    std::optional<double> protein; // g
    std::optional<double> fat;
    std::optional<double> carbohydrate;
};

std::string openDay(Connection& connection);
// Makes day the open day: the open day's items go into the diary, day's come out into the
// planner list, and the totals follow. Nothing changes when day is open already.
void moveToDay(Connection& connection, const std::string& day);

// The meal that rows written to the planner list take, whoever writes them.
Meal currentMeal(Connection& connection);
void setCurrentMeal(Connection& connection, Meal meal);

// A day's items, by meal and then in the day's order.
std::vector<Item> dayItems(Connection& connection, const std::string& day);
Totals dayTotals(Connection& connection, const std::string& day);
// The days from first to last (inclusive) that hold items.
std::vector<std::string> daysWithItems(Connection& connection, const std::string& first,
                                       const std::string& last);

// Keeps a day's items (the open day's when none is named) as they are, as the step before a
// change (Add, Remove, ...), inside the caller's transaction, which makes the change.
void keepStep(Connection& connection, const std::string& action, const std::string& day = {});

// What undo took back: the change, its day, and how many items the day held before the undo
// and holds after it.
struct Undone {
    std::string action;
    std::string day;
    long long itemsBefore = 0;
    long long itemsAfter = 0;
};
// Takes back the last step kept: its day becomes the open day, with the items it had before
// the change. None when no step is left.
std::optional<Undone> undo(Connection& connection);

// Copies the items of a day, or of one of its meals, to another day (or the same), after
// that day's items or in their place; a step that undo takes back. Returns the number of
// items copied.
long long copyItems(Connection& connection, const std::string& from, std::optional<Meal> meal,
                    const std::string& to, bool replace);

// Changes of the open day's list, each a step that undo takes back. An item is changed or removed only while
// it is stored as the caller read it; otherwise nothing changes and the outcome says why.
enum class Outcome { Done, Removed, Changed };
std::int64_t addItem(Connection& connection, Meal meal, double amount, double factor, std::int64_t food,
                     std::int64_t group);
Outcome changeItem(Connection& connection, const Item& shown, Meal meal, double amount, double factor);
Outcome removeItem(Connection& connection, const Item& shown);

} // namespace diary

} // namespace data
