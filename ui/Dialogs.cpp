/*
 * Hands callers the installed replacement, or else one shared QtDialogs.
 */
#include "Dialogs.h"

#include "QtDialogs.h"

namespace ui {

namespace {

// Not owned: it must outlive its use here.
Dialogs* g_replacement = nullptr;

} // namespace

Dialogs& dialogs() {
    static QtDialogs qtDialogs;
    return g_replacement ? *g_replacement : qtDialogs;
}

void setDialogs(Dialogs* replacement) {
    g_replacement = replacement;
}

} // namespace ui
