/*
 * Paints the program's icon from vector shapes and sets it on the application after the main
 * window's first paint. programIcon collects the drawing in several sizes as the fallback for the
 * theme's icon. An event filter on the main window waits for the paint, defers the work to the
 * event loop and then removes itself.
 */
#include "ProgramIcon.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>

QPixmap programIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 36 by 36 grid: at size 72 the scale is 2, and the stem, 2 wide,
    // comes out 4 pixels wide. Integer division would give 0 below size 36.
    painter.scale(size / 36.0, size / 36.0);

    // Two overlapping halves make the apple's notch at the top.
    QPainterPath apple;
    apple.addEllipse(QRectF(4, 9, 17, 24));
    apple.addEllipse(QRectF(15, 9, 17, 24));
    apple.setFillRule(Qt::WindingFill);
    QLinearGradient red(8, 10, 28, 32);
    red.setColorAt(0, QColor(236, 76, 60));
    red.setColorAt(1, QColor(160, 24, 24));
    // simplified merges the halves into one outline; otherwise the pen would also trace their
    // edges inside the overlap, from x 15 to 21.
    painter.setPen(QPen(QColor(110, 16, 16), 1));
    painter.setBrush(red);
    painter.drawPath(apple.simplified());

    painter.setPen(QPen(QColor(96, 60, 24), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 11), QPointF(20, 3));

    QPainterPath leaf;
    leaf.moveTo(20, 6);
    leaf.cubicTo(23, 1, 29, 1, 32, 3);
    leaf.cubicTo(29, 8, 24, 9, 20, 6);
    painter.setPen(QPen(QColor(30, 90, 30), 1));
    painter.setBrush(QColor(70, 160, 60));
    painter.drawPath(leaf);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawEllipse(QRectF(8, 14, 5, 8));
    return pixmap;
}

QIcon programIcon() {
    // The installed icon, the one the menu shows, when the desktop's theme has it.
    QIcon drawn;
    for (int size : {16, 24, 32, 48, 64, 128})
        drawn.addPixmap(programIconPixmap(size));
    return QIcon::fromTheme(QStringLiteral("nutridex"), drawn);
}

namespace {

class IconAfterFirstPaint final : public QObject {
public:
    explicit IconAfterFirstPaint(QWidget* mainWindow)
        : QObject(mainWindow) {
        mainWindow->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so that a second paint before the deferred deletion does not set
            // the icon again.
            watched->removeEventFilter(this);
            // After the pass of the event loop that draws the window.
            QTimer::singleShot(0, [] { QApplication::setWindowIcon(programIcon()); });
            // Not a plain delete, as this object's own method is still running.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void setProgramIconAfterFirstPaint(QWidget* mainWindow) {
    new IconAfterFirstPaint(mainWindow);
}
