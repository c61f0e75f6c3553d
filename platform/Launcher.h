#pragma once

#include <QString>

namespace platform {

// Starts other programs.
class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts the program file at path, taken whole (no shell, not split at spaces), with no
    // arguments, and does not wait for it. False when it could not be started.
    virtual bool start(const QString& path) = 0;
};

// The launcher in use: the system's unless a test installed another.
Launcher& launcher();
void setLauncher(Launcher* replacement); // nullptr restores the system's

} // namespace platform
