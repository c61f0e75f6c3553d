#pragma once

#include <functional>

class QWidget;

namespace bench {

// The widget whose first paint ends a timed action.
using PaintTarget = std::function<bool(QWidget*)>;

// Runs the event loop, as the program's would run it after a handler, until a widget that
// target accepts has been painted and its window has painted for the last time: the whole
// window drawn and handed to the screen, with nothing more drawn in it for a while. On the
// xcb platform that includes the window being mapped and exposed by the X server. Returns
// the seconds to the end of that last painting, the user's clock; throws when nothing is
// painted within seconds.
double waitUntilPainted(const PaintTarget& target);

// Runs action, then waits as waitUntilPainted; the seconds count from the action's start.
double runUntilPainted(const std::function<void()>& action, const PaintTarget& target);

// How many passes of the event loop painted in the window in the last runUntilPainted: 1
// when it was drawn once.
int lastPaintPasses();

// The rows of a grid or table: the viewport of an item view in a window of class W.
template <class W> PaintTarget rowsOf();
bool isRowsOfItemView(QWidget* widget);

// Any part of a window of class W.
template <class W> PaintTarget windowOf();

} // namespace bench

#include <QWidget>

namespace bench {

template <class W> PaintTarget rowsOf() {
    return [](QWidget* widget) {
        return qobject_cast<W*>(widget->window()) && isRowsOfItemView(widget);
    };
}

template <class W> PaintTarget windowOf() {
    return [](QWidget* widget) {
        return qobject_cast<W*>(widget->window()) != nullptr;
    };
}

} // namespace bench
