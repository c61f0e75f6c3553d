#pragma once

#include "Launcher.h"

namespace platform {

// Starts a program as a process of its own, detached from this one.
class ProcessLauncher final : public Launcher {
public:
    bool start(const QString& path) override;
};

} // namespace platform
