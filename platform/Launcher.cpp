/*
 * Chooses between a ProcessLauncher built on first use and a replacement, which its owner must
 * keep alive.
 */
#include "Launcher.h"

#include "ProcessLauncher.h"

namespace platform {

namespace {

Launcher* g_replacement = nullptr;

} // namespace

Launcher& launcher() {
    static ProcessLauncher system;
    return g_replacement ? *g_replacement : system;
}

void setLauncher(Launcher* replacement) {
    g_replacement = replacement;
}

} // namespace platform
