#include "LabelFit.h"

#include "ui/Layout.h"

#include <QLabel>

#include <algorithm>

void growToFit(QLabel* label, int maxWidthTwips, int maxHeightTwips) {
    const int width = label->wordWrap() ? label->width()
                                        : std::clamp(label->sizeHint().width(), label->width(),
                                                     std::max(label->width(), ui::twips(maxWidthTwips)));
    const int needed = label->wordWrap() ? label->heightForWidth(width) : label->sizeHint().height();
    label->resize(width,
                  std::clamp(needed, label->height(), std::max(label->height(), ui::twips(maxHeightTwips))));
}
