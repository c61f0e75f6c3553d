/*
 * Grows labels to hold their text and moves that text level with a button's caption.
 */
#include "LabelFit.h"

#include "ui/Layout.h"

#include <QLabel>

#include <algorithm>

int growToFit(QLabel* label, int maxWidthTwips, int maxHeightTwips) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; a label already past the limit keeps its width.
    const int width = label->wordWrap() ? label->width()
                                        : std::clamp(label->sizeHint().width(), label->width(),
                                                     std::max(label->width(), ui::twips(maxWidthTwips)));
    const int needed = label->wordWrap() ? label->heightForWidth(width) : label->sizeHint().height();
    label->resize(width,
                  std::clamp(needed, label->height(), std::max(label->height(), ui::twips(maxHeightTwips))));
    return needed;
}

void levelWithButton(QLabel* label, int textHeight, const QWidget* button, int bottomTwips) {
    // A button at y 100, 25 high, with a 13-high font puts the caption at 106; a label at y 100
    // then gets an offset of 6.
    const int captionTop = button->y() + (button->height() - label->fontMetrics().height()) / 2;
    const int offset = captionTop - label->y();
    const int height = offset + textHeight;
    if (offset <= 0 || label->y() + height > ui::twips(bottomTwips))
        return;
    label->setContentsMargins(0, offset, 0, 0);
    label->resize(label->width(), std::max(label->height(), height));
}
