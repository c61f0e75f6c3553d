#pragma once

#include <QStyledItemDelegate>

namespace ui {

// The width of a text in a font, in fractional pixels, as a cell lays it out. The same
// names (nutrients, units, food groups) come back in every grid: their widths are kept for
// the program's run, per font, up to a bound.
qreal cellTextWidth(const QFont& font, const QString& text);

// Draws a cell of one line of text as the style's own item delegate does, with its text
// shaped once: the style lays a cell's text out three times (for its size, for its elision
// and to draw it), which was the most of a grid's painting. A cell with a check box, an
// icon or wrapped text is left to the style.
class GridCells : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace ui
