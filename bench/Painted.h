#pragma once

#include <functional>

class QWidget;

namespace bench {

// The widget whose first paint ends a timed action.
using PaintTarget = std::function<bool(QWidget*)>;

// Runs the event loop, as the program's would run it after a handler, until a widget that
// target accepts has been painted and that painting is complete (the whole window it was
// part of drawn and handed to the screen). On the xcb platform that includes the window
// being mapped and exposed by the X server. Throws when nothing is painted within seconds.
void waitUntilPainted(const PaintTarget& target);

// Runs action, then waits until target is painted.
void runUntilPainted(const std::function<void()>& action, const PaintTarget& target);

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
