#include "PictureButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The glyphs are drawn in a 16 x 16 box: a triangle 5 wide and 8 high, and for First
// and Last a bar 2 wide beside it.
void drawGlyph(QPainter& painter, PictureButton::Glyph glyph) {
    using Glyph = PictureButton::Glyph;
    const bool pointsLeft = glyph == Glyph::First || glyph == Glyph::Previous;
    const bool withBar = glyph == Glyph::First || glyph == Glyph::Last;
    const qreal width = withBar ? 8 : 5;
    const qreal left = (16 - width) / 2;

    QPainterPath triangle;
    if (pointsLeft) {
        const qreal tip = withBar ? left + 3 : left;
        triangle.moveTo(tip, 8);
        triangle.lineTo(tip + 5, 3);
        triangle.lineTo(tip + 5, 13);
    } else {
        const qreal base = left;
        triangle.moveTo(base, 3);
        triangle.lineTo(base + 5, 8);
        triangle.lineTo(base, 13);
    }
    triangle.closeSubpath();
    painter.drawPath(triangle);
    if (withBar)
        painter.drawRect(QRectF(pointsLeft ? left : left + 6, 3, 2, 10));
}

} // namespace

PictureButton::PictureButton(Glyph glyph, const QString& accessibleName, QWidget* parent)
    : QPushButton(parent)
    , m_glyph(glyph) {
    // There is no caption to read, so the name says what the glyph shows.
    setAccessibleName(accessibleName);
}

void PictureButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const int shift = isDown() ? 1 : 0;
    painter.translate((width() - 16) / 2 + shift, (height() - 16) / 2 + shift);
    drawGlyph(painter, m_glyph);
}
