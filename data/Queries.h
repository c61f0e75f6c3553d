#pragma once

#include "Connection.h"
#include "Value.h"

#include <optional>
#include <string>
#include <vector>

namespace data {

// An SQL text and the values of its parameters ?1, ?2, ...
struct Query {
    std::string sql;
    std::vector<Value> parameters = {};
};

// A long list read a page at a time, in the order of its key fields, which end the ORDER BY
// of both texts (the order of an index): `first` reads the first rows, `after` the rows
// that follow a row. `after` takes that row's key values as the parameters after the
// query's own; the last parameter of each text is the number of rows of the page.
struct PagedQuery {
    Query first;
    Query after;
    std::vector<std::string> keyFields;
};

// The table and columns of an updatable record set (data::RecordSet::onTable), which writes
// its own SQL for them.
struct TableColumns {
    std::string table;
    std::vector<std::string> columns;
};

// The query prepared on the connection with its parameters bound.
Statement prepare(Connection& connection, const Query& query);

class RecordSet;

// A column of a result, as a grid shows it and an export writes it. A result's columns are
// declared once, beside its query, and the grid, the export and the tests all take them
// from there.
struct Column {
    enum class Kind { Text, Number, Unit };

    std::string field;  // the field of the result it shows, by name
    std::string header; // the grid's header
    Kind kind = Kind::Text;
    std::string exportHeader = {}; // the export's header, where it is not the grid's

    const std::string& exportName() const { return exportHeader.empty() ? header : exportHeader; }
};
using Columns = std::vector<Column>;

// The position among the fields of rows of each column's field, in the columns' order.
// Throws an Error naming the first column whose field the rows lack: a column bound to a
// field that is not there would otherwise show as blank.
std::vector<int> columnFields(const RecordSet& rows, const Columns& columns);
// The same for rows of these fields, in this order (the pages of a paged query).
std::vector<int> columnFields(const std::vector<std::string>& fieldNames, const Columns& columns);

// Every SQL text the windows run, in one place. Each text is fixed; the codes and texts a
// query depends on are bound as its parameters, never written into the text, so a code read
// from the database or a text the user typed can change no query. Codes are passed as the
// texts of the windows' code boxes. The windows, the tests and the benchmarks all take their
// queries from here.
namespace queries {

// The saved queries that the lists open on (views of the layout).
Query savedCategories();
Query savedItems();
Query savedAmounts();
Query savedNutrients();

// The name search: the foods whose names hold the text (its '*', '?', '#' and brackets keep
// their pattern meaning), with their food groups.
Query foodSearch(const std::string& text);
// The same foods a page at a time, with their codes: names that compare equal in the order
// of their codes (the results window, which reads them as it shows them).
PagedQuery foodSearchInPages(const std::string& text);
Columns foodSearchColumns();
// The name index's match of the names that hold every one of the runs (Food_name_index
// MATCH); empty when there is none.
std::string trigramMatch(const std::vector<std::string>& runs);
// The codes of the foods whose names have the words of the match (Food_word_index MATCH).
Query foodsWithWords(const std::string& match);

// The foods of a food group, by Like on the group's code. The reference window and the item
// editor both list them so.
Query foodsOfGroup(const std::string& group);
// The same foods a page at a time, in the same order (the reference window's long lists).
PagedQuery foodsOfGroupInPages(const std::string& group);
// The portions of a food, by Like on the food's code (the reference window).
Query portionsOfFood(const std::string& food);

// The reference window's results for the picked group, food and portion factor. An empty
// factor gives the values per 100 g; otherwise each value is scaled to one portion of every
// measure of the food with that factor. With selectedNutrients only the nutrients staged in
// SelectN are kept.
Query referenceResults(const std::string& group, const std::string& food, const std::string& factor,
                       bool selectedNutrients);
Columns referenceResultsColumns(); // the same for all four queries
// The staged nutrient selection, by its one column, so that a missing table says so.
TableColumns selectedNutrients();

// The item editor. Its lists find a food by "=" on its key, where Like would read every food
// for the same rows.
TableColumns plannerItems();  // the rows it shows and edits, in the order it shows them
Query foodGroups();           // every group, group 3 included, so a stored row of it can be edited
Query foodGroupsForNewItem(); // group 3 is never offered for a new item
Query foodGroup(const std::string& group);
Query noFoods(); // no food group has the code 0
Query foodOfGroup(const std::string& group, const std::string& food);
Query portionsOfFoodByKey(const std::string& food);
Query noPortions(); // no food has the code 0
Query portionOfFood(const std::string& food, const std::string& factor);

// The planner overview: the number of items of the list.
Query plannerRowCount();

// The sum over every planner row and every amount of its food, of value x (factor x
// portions), grouped by nutrient name and unit. The database keeps that sum for each
// nutrient code in Planner_total at every change of the planner, so only the grouping by
// name and unit is left; the groups and their order are those of the plain join of planner
// rows and amounts, grouped by name and unit.
Query plannerTotals();
Columns plannerTotalsColumns();

// The Daily Intake window. The rows for a life-stage group: nutrient, total in the unit of the
// reference tables, that unit, reference intake, its kind (RDA or AI), percentage, UL, and
// "yes" where the total is above the UL. First of them the energy row: energyName, the
// day's energy in kcal against energyReference of energyKind, or energyMissing in the
// reference's place where there is none.
Query dailyIntake(const Value& lifeStage, const Value& energyReference = Value(),
                  const Value& energyKind = Value(), const std::string& energyName = "Energy",
                  const Value& energyMissing = Value());
Columns dailyIntakeColumns();
// The nutrients of the plan that were converted to the tables' units or could not be
// compared: nutrient, its unit, the factor (empty when there is none) and the tables' unit.
Query dailyIntakeNotes();
// The life-stage groups, with Kept = 1 for the one the window kept from the last time; and
// keeping one.
Query lifeStages();
Query keepLifeStage(const Value& lifeStage);
// What the Daily Intake window reckons the energy requirement from, kept in table Setting
// under "Daily Intake energy " and the input's name (age, height, weight, activity, stage,
// target): rows of Name and Value. Keeping an empty value forgets the input.
Query energyInputs();
Query keepEnergyInput(const std::string& input, const Value& value);
// The size a window that can grow was left at ("width height" in twips), kept in table
// Setting under the window's name.
Query windowSize(const std::string& window);
Query keepWindowSize(const std::string& window, const std::string& size);

// The planner's totals of protein, fat, carbohydrate and alcohol in g and of energy in kcal
// (fields Protein, Fat, Carbohydrate, Alcohol, Energy), each empty where no planned food has
// an amount of it: one row.
Query energyNutrients();

// The folder the last export was saved in (no row before the first export), and keeping it.
Query exportFolder();
Query keepExportFolder(const std::string& folder);

// The diary (data/Diary.h). A day is a date written YYYY-MM-DD; a meal is its number,
// 1 Breakfast, 2 Lunch, 3 Dinner, 4 Snacks. The items of a day, by meal and then in the
// order of the day: their identity (the rowid in Planner of the open day, the Id in
// Diary_item of another), meal, amount, factor, food, group, food name, the name of the
// food's portion of that factor, and the energy in kcal.
// The days from First to Last (inclusive, written YYYY-MM-DD) whose average per day a window
// totals, in place of the open day's list.
struct DayRange {
    std::string first;
    std::string last;
};

// A query of the planner's totals (Planner_total) taken over a range: each total is the
// average per day of the days of the range that hold items, the open day's list counted as
// its day's items. Without a range, the query as it is.
Query overRange(Query query, const std::optional<DayRange>& range);

// The nutrients that can be set against a reference intake (those with a factor to the
// units of the tables): NT_C and name, by name.
Query nutrientsWithIntake();
// One nutrient's amount on each day of a range that holds items, in the units of the
// intake tables (null where no item of the day has a value for it): Day, Amount.
Query nutrientByDay(std::int64_t nutrient, const DayRange& range);
// One nutrient's reference intake for a life-stage group: the unit of the tables, the kind
// (RDA or AI), the reference and the UL (a row only where the tables have one).
Query nutrientIntake(std::int64_t nutrient, const Value& lifeStage);

Query diaryOpenDayItems();
Query diaryDayItems(const std::string& day);
// One stored item of the open day, as diaryOpenDayItems gives it.
Query diaryOpenDayItem(std::int64_t id);
// The day's energy, protein, fat and carbohydrate: NT_C and the total.
Query diaryOpenDayTotals();
Query diaryDayTotals(const std::string& day);
// The days from first to last that hold items, the open day among them.
Query diaryDaysWithItems(const std::string& first, const std::string& last);
Query diaryOpenDay();
Query keepDiaryOpenDay(const std::string& day);
Query diaryMeal();
Query keepDiaryMeal(int meal);
Query forgetDiaryMeal();
// The Diary window's size, as "width x height" in pixels.
// Moving to another day: the open day's rows into Diary_item under their day, after the
// items of that day already there; then the items of the new day, in their order, and
// their removal from Diary_item.
Query diaryStoreOpenDay(const std::string& day);
Query diaryItemsToOpen(const std::string& day);
Query diaryRemoveDay(const std::string& day);
// The undo history: a step and the open day's items as they are, the last step, its items
// (as diaryItemsToOpen gives them) and its removal, and the steps beyond the last 50.
Query diaryKeepStep(const std::string& day, const std::string& action);
Query diaryKeepOpenDayItems(std::int64_t step);
Query diaryKeepDayItems(std::int64_t step, const std::string& day);
Query diaryLastStep();
Query diaryStepItems(std::int64_t step);
Query diaryRemoveStepItems(std::int64_t step);
Query diaryRemoveStep(std::int64_t step);
Query diaryOldStepItems();
Query diaryOldSteps();
// An item of a day not open, after the day's other items.
Query diaryInsertItem(const std::string& day, int meal, double amount, double factor, std::int64_t food,
                      std::int64_t group);
// Writing the open day's list.
Query plannerInsert(double amount, double factor, std::int64_t food, std::int64_t group);
Query plannerMealOfLastInsert(int meal);
Query plannerChange(std::int64_t id, double amount, double factor);
Query plannerMealChange(std::int64_t id, int meal);
Query plannerDelete(std::int64_t id);

// The About window: the first recorded source of the data, and whether every food has the
// portions "1 g" and "100 g".
Query dataSource();
Query gramPortionsComplete();

// The Add Food window. Every food with its name and group, in the order of the names, for
// the food finder (data/FoodFinder.h); the names of the food groups; how often each food is
// planned and the last planner row of it; the name of a food; the lowest code of a food of
// exactly that name in the group of exactly that name. And how many foods there are.
Query findableFoods();
Query foodCount();
Query foodGroupNames();
Query plannedFoods();
Query foodName(std::int64_t food);
Query foodNamed(const std::string& name, const std::string& groupName);
// The portions of a food with their factors, by "=" on its code, in the order of the item
// editor's portion list.
Query portionsWithFactors(std::int64_t food);
// How many values of a food are known, and its energy per 100 g in kcal (empty when unknown).
Query foodEnergy(std::int64_t food);

} // namespace queries

} // namespace data
