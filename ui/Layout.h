#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <limits>
#include <span>
#include <stdexcept>

class QLabel;
class QMenuBar;
class QWidget;

namespace ui {

// The layouts of the design's windows are given in twips, as the design draws them: each
// window names its controls in a table (a Form) that buildForm turns into widgets. This
// file is the one place where twips become pixels; the rest of the program asks it.

// 15 twips make one device-independent pixel (96 dpi) at a desktop font of 8.25 pt; a larger
// desktop font scales every twip by its size over 8.25 pt, as a system's "large fonts" setting
// did. Qt scales for high-DPI screens.
int twips(int value);
int toTwips(int pixels);

// The desktop's default font, whose family every window takes and whose size scales the
// layouts. The program gives it once it has started (followDesktopFont); until then, and in
// tests that give none, it is the application's font family at 8.25 pt, which scales by 1.
void setDesktopFont(const QFont& font);
QFont desktopFont();
// The application's font as the platform gives it before any window changes it.
void followDesktopFont();
// The desktop font's size over 8.25 pt.
qreal fontScale();

// Left, top, width and height in twips.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Places a control at left, top, width, height given in twips.
void place(QWidget* control, int left, int top, int width, int height);
void place(QWidget* control, const Place& place);

// The desktop's font at a size of the design (relative to 8.25 pt) and weight, optionally
// underlined.
QFont uiFont(qreal pointSize, bool bold = false, bool underline = false);

// A font of the design: its size relative to 8.25 pt, its weight and its underline. A
// size of 0 is the font the control inherits.
struct Font {
    qreal pointSize = 0;
    bool bold = false;
    bool underline = false;
};

enum class Border {
    FixedDialog, // no minimise or maximise box, not in the task bar
    FixedSingle, // not resizable, no minimise or maximise box, in the task bar
    Sizable,     // grows from its first size, which is its least; a maximise box; in the task bar;
                 // opens at the size the user left it at (keepSize)
};

// A top-level window with a fixed client area given in twips, centred on the screen.
void setUpWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips, Border border);
void centerOnScreen(QWidget* window);

// Puts a menu bar across the top of a window built by buildForm: the client area, with every
// control in its place, moves down below the bar, and the window grows by the bar's height.
void addMenuBar(QWidget* window, QMenuBar* menuBar);

// The platform's font is wider than the one the layout was drawn for: a control keeps its
// place and grows, up to the limits (twips), until its whole text shows. A label that wraps
// grows in height, any other control in width. Returns the height its whole text takes at
// its width.
constexpr int Unbounded = std::numeric_limits<int>::max();
int growToFit(QWidget* control, int maxWidthTwips, int maxHeightTwips);

// A wrapped label whose whole text needs more height than its place (a desktop font larger
// than the layout's wraps it into more lines) grows down by what it lacks, and what stands
// below it in its parent moves down as far, lengthening the parent, so that nothing is cut.
void makeRoomFor(QLabel* label);

// Shows name followed by tail in a label that wraps. When the whole does not fit the
// label's box, the name is elided in the middle with "…", so that its beginning, its end
// and the tail still show, and the label's tooltip gives the whole text.
void setElidedText(QLabel* label, const QString& name, const QString& tail);

enum class Kind {
    Label,   // QLabel
    Picture, // QLabel that shows a picture the window gives it
    Button,  // QPushButton
    TextBox, // QLineEdit
    Combo,   // ui::DataCombo over the code and name fields
    List,    // ui::DataList over the code and name fields
    Grid,    // ui::DataGrid
    Strip,   // a plain QWidget that holds other controls
    Line,    // QFrame filled with its palette's window colour
    Custom,  // made by the row's make
};

// What a control shows besides its place.
enum Trait : unsigned {
    Wrap = 1u << 0,          // a label's text wraps
    TopLeft = 1u << 1,       // a label's text stands at its top left
    Hidden = 1u << 2,        // not visible
    AutoDefault = 1u << 3,   // a button that Enter presses while it has the focus
    NoAutoDefault = 1u << 4, // a button that Enter never presses
    Default = 1u << 5,       // the window's default button
    Stretch = 1u << 6,       // grows right and down as far as its window grows
};

// A wrapped description beside a button reads as its caption: its first line moves down
// level with the button's caption, as long as the whole text still ends above bottom (twips).
struct Level {
    const char* button = nullptr;
    int bottom = 0;
};

// How far a control grows to show its whole text (growToFit); 0 by 0 keeps its place.
struct Grow {
    int width = 0;
    int height = 0;
};

// One control of a window: a row of the design's table of controls.
struct Control {
    const char* name = nullptr; // objectName: the design's name, "cmdButton_0" for element 0
    Kind kind = Kind::Label;
    // UTF-8; the access key after "&". Captions and accessible names are translated in the
    // context of the window's class: mark them QT_TRANSLATE_NOOP("<class>", "...").
    const char* caption = nullptr;
    Place place{};
    int tab = -1;                 // the place in the tab order; -1 for none
    const char* buddy = nullptr;  // the control a label names
    const char* parent = nullptr; // the strip that holds it; the window when none
    Font font{};                  // the window's when none
    unsigned traits = 0;          // of Trait
    Grow grow{};
    Level level{};
    const char* codeField = nullptr; // of a combo or a list
    const char* nameField = nullptr;
    // The name a screen reader gives a control that no label names.
    const char* accessibleName = nullptr;
    // Makes a control of Kind::Custom.
    QWidget* (*make)(const Control& row, QWidget* parent) = nullptr;
};

// A window of the design and its controls, in the order they are made (which is also the
// order they stack in and the order the tab order starts from).
struct Form {
    const char* name = nullptr; // objectName, the design's name of the window
    const char* caption = nullptr;
    int width = 0; // client area, twips
    int height = 0;
    Border border = Border::FixedDialog;
    Font font{};
    std::span<const Control> controls{};
};

// The controls a form made, by name.
class Controls final {
public:
    QWidget* widget(const QString& name) const;
    // The control of that name as a T; a name the form lacks or a control of another kind
    // is a fault of the program, not of its data.
    template <class T> T* get(const QString& name) const {
        if (auto* control = qobject_cast<T*>(widget(name)))
            return control;
        throw std::logic_error("the control " + name.toStdString() + " is of another kind");
    }

private:
    friend Controls buildForm(QWidget* window, const Form& form);
    QHash<QString, QWidget*> m_byName;
};

// Sets up window as the form says and makes its controls, each placed, captioned (in the
// language of the program, with the window's class name as the context) and with
// its font and traits, labels with their buddies, and the controls with a tab place in that
// order.
Controls buildForm(QWidget* window, const Form& form);

} // namespace ui
