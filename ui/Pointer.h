#pragma once

namespace ui {

// The program-wide mouse pointer.
void showHourglass();
void showDefaultPointer(); // ends every hourglass, however many were set

// The hourglass for the life of a scope, unless handed over to a window that ends it itself
// (the reference window ends it when it becomes active).
class HourglassScope final {
public:
    HourglassScope() { showHourglass(); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
    ~HourglassScope() {
        if (!m_handedOver)
            showDefaultPointer();
    }

    void handOver() { m_handedOver = true; }

private:
    bool m_handedOver = false;
};

} // namespace ui
