#pragma once

#include <benchmark/benchmark.h>

#include <QString>

// User actions that the benchmarks time on the full database and again on the larger
// synthetic ones (SyntheticBench.cpp), on the database of the working directory.
namespace bench {

// The main window's search for the text, from the click to its results window painted.
void searchWindow(benchmark::State& state, const QString& text);
// The reference window: opened; "Dairy and Egg Products" picked as the category; "Butter,
// salted" picked as the food.
void openReference(benchmark::State& state);
void categoryPick(benchmark::State& state);
void itemPick(benchmark::State& state);
// The planner's item editor adding a row: "Vegetables and Vegetable Products", the largest
// group, picked as the category, to the end of the pick's handler.
void itemEditorCategoryPick(benchmark::State& state);
// The Add Food window with before typed: the keystroke of key to the matches painted.
void typedMatchesOf(benchmark::State& state, const char* before, char key);

} // namespace bench
