#pragma once

#include <QPushButton>

// A button that shows a small drawn glyph instead of a caption: the record navigation
// buttons of the item editor.
class PictureButton final : public QPushButton {
    Q_OBJECT
public:
    enum class Glyph { First, Previous, Next, Last };

    PictureButton(Glyph glyph, const QString& accessibleName, QWidget* parent = nullptr);

    Glyph glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_glyph = Glyph::First;
};
