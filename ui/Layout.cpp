#include "Layout.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

QFont uiFont(qreal pointSize, bool bold, bool underline) {
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setUpWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips, Border border) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    flags |= border == Border::FixedDialog ? Qt::Dialog : Qt::Window;
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    window->setFixedSize(twips(widthTwips), twips(heightTwips));
    window->setAttribute(Qt::WA_DeleteOnClose);
    centerOnScreen(window);
}

void centerOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace ui
