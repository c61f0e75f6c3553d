/*
 * Starts a detached process, and refuses an empty path before trying.
 */
#include "ProcessLauncher.h"

#include <QProcess>

namespace platform {

bool ProcessLauncher::start(const QString& path) {
    return !path.isEmpty() && QProcess::startDetached(path, {});
}

} // namespace platform
