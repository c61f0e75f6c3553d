#pragma once

#include "ui/DataCombo.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

namespace bench {

// Delivers what the program's event loop would between two user actions. Call it outside
// the timed part of a benchmark: events left queued would pile up over the iterations and
// slow every later post, which Qt compares with the whole queue.
inline void deliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
}

// Closes a window and lets Qt delete it, outside the timed part of a benchmark.
inline void closeWindow(QWidget* window) {
    window->close();
    deliverPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The end of one timed user action in a window that stays open.
inline void betweenActions(benchmark::State& state) {
    state.PauseTiming();
    deliverPostedEvents();
    state.ResumeTiming();
}

inline ui::DataCombo* comboOf(QWidget* window, const char* comboName) {
    return window->findChild<ui::DataCombo*>(QString::fromLatin1(comboName));
}

// Picks the entry of a combo at index, as the user would.
inline void pickEntry(ui::DataCombo* combo, int index) {
    combo->selectEntry(index);
    emit combo->picked();
}

// Picks the entry of a combo whose name is text, as the user would.
inline void pick(QWidget* window, const char* comboName, const QString& text) {
    ui::DataCombo* combo = comboOf(window, comboName);
    pickEntry(combo, combo->search(1, text));
}

} // namespace bench
