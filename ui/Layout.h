#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

// 15 twips make one device-independent pixel (96 dpi); Qt scales for high-DPI screens.
constexpr int twips(int value) {
    return (value * 2 + 15) / 30;
}
constexpr int toTwips(int pixels) {
    return pixels * 15;
}

// Places a control at left, top, width, height given in twips.
void place(QWidget* control, int left, int top, int width, int height);

// Shows name followed by tail in a label that wraps. When the whole does not fit the
// label's box, the name is elided in the middle with "…", so that its beginning, its end
// and the tail still show, and the label's tooltip gives the whole text.
void setElidedText(QLabel* label, const QString& name, const QString& tail);

// The platform's default UI font at a point size and weight, optionally underlined.
QFont uiFont(qreal pointSize, bool bold = false, bool underline = false);

enum class Border {
    FixedDialog, // no minimise or maximise box, not in the task bar
    FixedSingle, // not resizable, no minimise or maximise box, in the task bar
};

// A top-level window with a fixed client area given in twips, centred on the screen.
void setUpWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips, Border border);
void centerOnScreen(QWidget* window);

} // namespace ui
