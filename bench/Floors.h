#pragma once

#include "data/Value.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The rows of a query as the bare engine gives them: every cell as text.
struct BareRows {
    int columns = 0;
    std::vector<std::string> cells; // row after row
    int rows() const { return columns ? static_cast<int>(cells.size()) / columns : 0; }
};

// The program's SQL text for the engine's own Like: the program's patterns use '*' and
// '?', the engine's '%' and '_'. Nothing else changes.
std::string withBuiltInLike(const std::string& sql);

// Runs sql (its parameters bound to ?1, ?2, ... as the program binds them) on a plain connection to the
// working copy: the engine's defaults and built-in functions, none of the program's
// settings, functions or classes.
BareRows bareQuery(const std::string& sql, const std::vector<data::Value>& parameters = {});
// The same, stepping through every row without keeping it: the engine's own time.
int bareCount(const std::string& sql, const std::vector<data::Value>& parameters = {});
// Runs the statements of sql on that connection, each committed as the engine commits by
// default (a transaction of sql's own, when it begins one).
void bareExecute(const std::string& sql);

// The floor of a window: a bare Qt program that reads its rows with the bare engine and
// shows them in a plain QTableView, in a plain window of the program window's size (in
// twips), timed from the start to the rows painted.
void floorWindow(benchmark::State& state, const std::function<BareRows()>& readRows, int widthTwips,
                 int heightTwips);

// The floor of a list that follows each keystroke: a bare window with a plain QTableView,
// shown once (widthTwips x heightTwips); each iteration reads the rows of that iteration's
// text with readRows and shows them in place of the last ones, timed to the rows painted.
void floorTypedList(benchmark::State& state, const std::function<BareRows(int iteration)>& readRows,
                    int widthTwips, int heightTwips);

} // namespace bench
