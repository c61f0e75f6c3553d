#pragma once

#include "ui/DataCombo.h"

#include <QCoreApplication>
#include <QWidget>

namespace bench {

// Closes a window and lets Qt delete it, outside the timed part of a benchmark.
inline void closeWindow(QWidget* window) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Picks the entry of a combo whose name is text, as the user would.
inline void pick(QWidget* window, const char* comboName, const QString& text) {
    auto* combo = window->findChild<ui::DataCombo*>(QString::fromLatin1(comboName));
    combo->selectEntry(combo->search(1, text));
    emit combo->picked();
}

} // namespace bench
