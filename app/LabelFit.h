#pragma once

class QLabel;
class QWidget;

// The platform's font is wider than the one the layout was drawn for: a label keeps its
// place and grows, up to the limits (twips), until its whole text shows. A label that does
// not wrap grows in width, one that wraps in height. Returns the height its whole text takes
// at its width.
int growToFit(QLabel* label, int maxWidthTwips, int maxHeightTwips);

// A description beside a button reads as its caption's: the label's text, textHeight high
// (as growToFit measured it, so that it is not laid out again), moves down inside the label
// until its first line stands level with the caption, as long as the whole text still ends
// above bottomTwips; otherwise it stays at the top.
void levelWithButton(QLabel* label, int textHeight, const QWidget* button, int bottomTwips);
