#pragma once

namespace ui {

// The program-wide mouse pointer.
void showHourglass();
void showDefaultPointer(); // ends every hourglass, however many were set

// The hourglass for the life of a scope.
class HourglassScope final {
public:
    HourglassScope() { showHourglass(); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
    ~HourglassScope() { showDefaultPointer(); }
};

} // namespace ui
