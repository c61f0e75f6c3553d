#include "Layout.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace ui {

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

namespace {

bool fitsLabel(const QLabel* label, const QString& text) {
    const QRect box = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                                           Qt::TextWordWrap | label->alignment(), text);
    return needed.height() <= box.height() && needed.width() <= box.width();
}

// The name with only its first and last characters, kept in all.
QString middleElided(const QString& name, qsizetype kept) {
    return name.left((kept + 1) / 2).trimmed() + QChar(0x2026) + name.right(kept / 2).trimmed();
}

} // namespace

void setElidedText(QLabel* label, const QString& name, const QString& tail) {
    const QString whole = name + tail;
    if (fitsLabel(label, whole)) {
        label->setText(whole);
        label->setToolTip({});
        return;
    }
    if (!tail.isEmpty() && !fitsLabel(label, middleElided(name, 0) + tail)) {
        setElidedText(label, whole, {}); // the tail alone is too long: elide the whole
        return;
    }
    // The most characters of the name that still fit.
    qsizetype fits = 0;
    qsizetype tooMany = name.size();
    while (tooMany - fits > 1) {
        const qsizetype kept = (fits + tooMany) / 2;
        (fitsLabel(label, middleElided(name, kept) + tail) ? fits : tooMany) = kept;
    }
    label->setText(middleElided(name, fits) + tail);
    label->setToolTip(whole);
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
