#pragma once

class QLabel;

// The platform's font is wider than the one the layout was drawn for: a label keeps its
// place and grows, up to the limits (twips), until its whole text shows. A label that does
// not wrap grows in width, one that wraps in height.
void growToFit(QLabel* label, int maxWidthTwips, int maxHeightTwips);
