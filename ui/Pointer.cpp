/*
 * Qt stacks override cursors: each hourglass pushes one, and the default pointer pops until none
 * is left.
 */
#include "Pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

void showHourglass() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void showDefaultPointer() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
