/*
 * Paints cells of plain text directly and keeps the widths of their texts for each font. paint
 * passes cells with a check box, an icon or wrapping to the base delegate; for others it draws the
 * panel, then the text, then the focus frame, each over the last. drawText takes its widths from
 * cellTextWidth, whose tables live in statics shared by every grid and held without a lock, so
 * calls belong on the GUI thread.
 */
#include "GridCells.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <map>

namespace ui {

namespace {

// Bounds each font's table on its own, not all fonts together.
constexpr qsizetype MostKeptWidths = 8192;

QHash<QString, qreal>& keptWidths(const QFont& font) {
    // Every cell painted asks: the font last asked for is compared before its key is made.
    static std::map<QString, QHash<QString, qreal>> byFont; // its values stay in place
    static QFont lastFont;
    static QHash<QString, qreal>* last = nullptr;
    if (!last || font != lastFont) {
        last = &byFont[font.key()];
        lastFont = font;
    }
    return *last;
}

QPalette::ColorGroup colorGroup(const QStyleOptionViewItem& cell) {
    // Tested first, so a disabled cell looks disabled in an active window too.
    if (!(cell.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return cell.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

void drawText(QPainter* painter, const QStyleOptionViewItem& cell, const QStyle* style) {
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    const QRect room = cell.rect.adjusted(margin, 0, -margin, 0);
    QString text = cell.text;
    qreal width = cellTextWidth(cell.font, text);
    const QFontMetricsF metrics(cell.font);
    // An elided text is measured again, because the alignment below places the text by its width.
    if (width > room.width()) {
        text = cell.fontMetrics.elidedText(text, cell.textElideMode, room.width());
        width = metrics.horizontalAdvance(text);
    }
    // Placed as the style places a line: centred on whole pixels, the text's width in fractions.
    const QRect line =
        QStyle::alignedRect(cell.direction, cell.displayAlignment & Qt::AlignVertical_Mask,
                            QSize(room.width(), static_cast<int>(std::ceil(metrics.height()))), room);
    const Qt::Alignment across = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
    // In a room 100 wide that starts at 10, a text 40.5 wide starts at 69.5 when aligned right and
    // at 39.75 when centred.
    qreal x = room.x();
    if (across & Qt::AlignRight)
        x += room.width() - width;
    else if (across & Qt::AlignHCenter)
        x += (room.width() - width) / 2;
    painter->setPen(cell.palette.color(
        colorGroup(cell), cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(cell.font);
    // Drawing at a point takes the baseline, hence the ascent added to the line's top.
    painter->drawText(QPointF(x, line.top() + metrics.ascent()), text);
}

void drawFocus(QPainter* painter, const QStyleOptionViewItem& cell, const QStyle* style) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(cell);
    focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, cell.widget);
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = cell.palette.color(
        colorGroup(cell), cell.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, cell.widget);
}

} // namespace

qreal cellTextWidth(const QFont& font, const QString& text) {
    QHash<QString, qreal>& widths = keptWidths(font);
    if (const auto known = widths.constFind(text); known != widths.cend())
        return *known;
    // A full table is emptied whole and fills again from the texts asked for next.
    if (widths.size() >= MostKeptWidths)
        widths.clear();
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

void GridCells::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    constexpr auto LeftToStyle = QStyleOptionViewItem::HasCheckIndicator |
                                 QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    if (cell.features & LeftToStyle) {
        // Gets the untouched option, since the base delegate fills in a copy of its own.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    // Keeps the clip, pen and font set here from reaching the next cell.
    painter->save();
    painter->setClipRect(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    if (!cell.text.isEmpty())
        drawText(painter, cell, style);
    if (cell.state & QStyle::State_HasFocus)
        drawFocus(painter, cell, style);
    painter->restore();
}

} // namespace ui
