/*
 * Checks how ui::buildForm turns a constant table of controls into a window of widgets: places in
 * pixels, parents, captions, fonts, buddies, tab order and growth to fit the text. Most tests
 * build the shared form through Built and look controls up by name in the ui::Controls it returns;
 * those about growth and room describe small forms of their own. Places are given in twips, 15 to
 * a pixel at the base font of 8.25 points, and scale with the desktop font. That font is shared
 * state, changed here through DesktopFont, which puts the former one back.
 */
#include "ui/Layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using ui::Kind;

// Listed out of tab order, with a button inside a strip and a hidden box, as the design's
// windows have them.
const ui::Control Rows[] = {
    {.name = "lblName",
     .kind = Kind::Label,
     .caption = "&Name:",
     .place = {120, 120, 975, 255},
     .buddy = "txtName"},
    {.name = "txtCode", .kind = Kind::TextBox, .place = {4500, 0, 495, 285}, .traits = ui::Hidden},
    {.name = "txtName", .kind = Kind::TextBox, .place = {1200, 120, 3000, 285}, .tab = 2},
    {.name = "picButtons", .kind = Kind::Strip, .place = {0, 600, 4800, 300}},
    {.name = "cmdOK",
     .kind = Kind::Button,
     .caption = "OK",
     .place = {60, 15, 1095, 285},
     .tab = 0,
     .parent = "picButtons",
     .font = {8.25, true},
     .traits = ui::AutoDefault | ui::Default},
    {.name = "cmdCancel",
     .kind = Kind::Button,
     .caption = "Cancel",
     .place = {1215, 15, 1095, 285},
     .tab = 1,
     .parent = "picButtons"},
};

// The form's font is the one its controls start from: cmdCancel names none and is expected to have
// 8.25 points, while cmdOK asks for bold in its own row.
const ui::Form Layout{.name = "Sample",
                      .caption = "A Sample",
                      .width = 5010,
                      .height = 1005,
                      .border = ui::Border::FixedSingle,
                      .font = {8.25},
                      .controls = Rows};

// The order of the members matters: controls is built from window.get(), so window must be
// initialised first. The widgets are children of the window or of a strip in it and go when it is
// destroyed.
struct Built {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ui::Controls controls = ui::buildForm(window.get(), Layout);
};

TEST(Layout, AFormMakesItsControlsAtTheirPlacesInPixels) {
    Built built;
    EXPECT_EQ(built.window->objectName(), QStringLiteral("Sample"));
    EXPECT_EQ(built.window->windowTitle(), QStringLiteral("A Sample"));
    EXPECT_EQ(built.window->size(), QSize(334, 67)); // 15 twips a pixel, rounded

    // The geometry is relative to the parent named beside it, not to the window.
    struct Expected {
        const char* name;
        QRect geometry;
        const char* parent;
    };
    // Each figure is the twips of the row divided by 15. For lblName, 120, 120, 975 and 255 give
    // 8, 8, 65 and 17. cmdOK lies at 60, 15 inside picButtons and so at 4, 1 there, with nothing
    // added for the strip's own place.
    const Expected places[] = {
        {"lblName", {8, 8, 65, 17}, "Sample"},   {"txtName", {80, 8, 200, 19}, "Sample"},
        {"txtCode", {300, 0, 33, 19}, "Sample"}, {"picButtons", {0, 40, 320, 20}, "Sample"},
        {"cmdOK", {4, 1, 73, 19}, "picButtons"}, {"cmdCancel", {81, 1, 73, 19}, "picButtons"}};
    for (const Expected& expected : places) {
        QWidget* control = built.controls.widget(QString::fromLatin1(expected.name));
        EXPECT_EQ(control->objectName(), QString::fromLatin1(expected.name));
        EXPECT_EQ(control->geometry(), expected.geometry) << expected.name;
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(expected.parent))
            << expected.name;
    }
}

TEST(Layout, ControlsTakeTheirCaptionsFontsTraitsBuddiesAndTabOrder) {
    Built built;
    auto* label = built.controls.get<QLabel>(QStringLiteral("lblName"));
    auto* name = built.controls.get<QLineEdit>(QStringLiteral("txtName"));
    auto* ok = built.controls.get<QPushButton>(QStringLiteral("cmdOK"));
    auto* cancel = built.controls.get<QPushButton>(QStringLiteral("cmdCancel"));
    EXPECT_EQ(label->text(), QStringLiteral("&Name:"));
    // The label's row comes before that of its buddy, so the name can be resolved only once the
    // text box exists.
    EXPECT_EQ(label->buddy(), name);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->font().bold());
    EXPECT_FALSE(cancel->font().bold());
    EXPECT_EQ(cancel->font().pointSizeF(), 8.25);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(ok->autoDefault());
    // The window is never shown, so isVisible() would be false for all controls. isHidden() tells
    // the one hidden on purpose from the others.
    EXPECT_TRUE(built.controls.widget(QStringLiteral("txtCode"))->isHidden());
    EXPECT_FALSE(name->isHidden());
    // By the tab places, not by the order of the rows.
    EXPECT_EQ(ok->nextInFocusChain(), cancel);
    // The tab places are 0 for cmdOK, 1 for cmdCancel and 2 for txtName, although the row of
    // txtName stands before both buttons.
    EXPECT_EQ(cancel->nextInFocusChain(), name);
}

// The grow pair is the largest width and height a control may reach, in twips. The same caption is
// tried with no limit on the width, with a limit, and with no growth at all.
TEST(Layout, AControlGrowsToItsWholeTextUpToItsLimit) {
    const ui::Control rows[] = {
        {.name = "lblWide",
         .kind = Kind::Label,
         .caption = "A caption much longer than its place",
         .place = {0, 0, 300, 255},
         .grow = {ui::Unbounded, 255}},
        {.name = "lblLimited",
         .kind = Kind::Label,
         .caption = "A caption much longer than its place",
         .place = {0, 300, 300, 255},
         .grow = {600, 255}},
        {.name = "lblKept",
         .kind = Kind::Label,
         .caption = "A caption much longer than its place",
         .place = {0, 600, 300, 255}},
    };
    QWidget window;
    const ui::Controls controls = ui::buildForm(
        &window, {.name = "Grow", .caption = "Grow", .width = 3000, .height = 900, .controls = rows});
    auto* wide = controls.get<QLabel>(QStringLiteral("lblWide"));
    // Unbounded lets the label reach the full width of its text, while its height stays at 255 /
    // 15 = 17. The limited one stops at 600 / 15 = 40 pixels, and the one without grow keeps 300 /
    // 15 = 20.
    EXPECT_EQ(wide->width(), wide->sizeHint().width());
    EXPECT_EQ(wide->height(), 17);
    EXPECT_EQ(controls.widget(QStringLiteral("lblLimited"))->width(), 40);
    EXPECT_EQ(controls.widget(QStringLiteral("lblKept"))->width(), 20);
}

// The desktop's font for the length of a test.
class DesktopFont {
public:
    explicit DesktopFont(qreal pointSize) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSizeF(pointSize);
        ui::setDesktopFont(font);
    }
    // Restores the font even when a failed assertion leaves the test early. Copying is ruled out
    // below, since a copy would restore it a second time.
    ~DesktopFont() { ui::setDesktopFont(m_kept); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    // Initialised before the constructor's body runs, so it holds the font from before the change.
    QFont m_kept = ui::desktopFont();
};

TEST(Layout, TwipsAndFontsScaleByTheDesktopFontOver8Point25) {
    struct Case {
        qreal pointSize;
        QSize window;  // 5010 x 1005 twips
        QRect txtName; // 1200, 120, 3000 x 285
        qreal okPointSize;
    };
    // The scale at 9 points is 9 / 8.25, about 1.0909: the window's 334 x 67 pixels become 364.4 x
    // 73.1, rounded to 364 x 73. At 14 points it is about 1.697, and the text box's 200 x 19
    // becomes 339 x 32.
    const Case cases[] = {
        {8.25, {334, 67}, {80, 8, 200, 19}, 8.25},
        {9, {364, 73}, {87, 9, 218, 21}, 9},
        {14, {567, 114}, {136, 14, 339, 32}, 14},
    };
    for (const Case& c : cases) {
        // Must precede Built, because the form takes its sizes from the desktop font while it is
        // built. It ends with each round, so the cases do not add up.
        const DesktopFont desktop(c.pointSize);
        EXPECT_DOUBLE_EQ(ui::fontScale(), c.pointSize / 8.25);
        Built built;
        EXPECT_EQ(built.window->size(), c.window) << c.pointSize;
        EXPECT_EQ(built.controls.widget(QStringLiteral("txtName"))->geometry(), c.txtName) << c.pointSize;
        const QFont ok = built.controls.widget(QStringLiteral("cmdOK"))->font();
        EXPECT_EQ(ok.family(), QStringLiteral("DejaVu Serif"));
        EXPECT_DOUBLE_EQ(ok.pointSizeF(), c.okPointSize);
        EXPECT_TRUE(ok.bold());
        // A heading of the design keeps its size relative to the base.
        EXPECT_DOUBLE_EQ(ui::uiFont(13.5).pointSizeF(), 13.5 * c.pointSize / 8.25);
    }
}

// In pixels the label is 100 wide and 17 high, cmdOK starts at 20 below it, and cmdBeside stands
// to its right from the top. The window is 60 high.
TEST(Layout, AWrappedLabelThatLacksRoomPushesWhatIsBelowDownAndLengthensTheWindow) {
    const ui::Control rows[] = {
        {.name = "lblNote", .kind = Kind::Label, .place = {0, 0, 1500, 255}, .traits = ui::Wrap},
        {.name = "cmdOK", .kind = Kind::Button, .caption = "OK", .place = {0, 300, 1095, 345}},
        {.name = "cmdBeside", .kind = Kind::Button, .caption = "Beside", .place = {1600, 0, 1095, 345}},
    };
    QWidget window;
    const ui::Controls controls = ui::buildForm(
        &window, {.name = "Room", .caption = "Room", .width = 3000, .height = 900, .controls = rows});
    auto* note = controls.get<QLabel>(QStringLiteral("lblNote"));
    note->setText(QStringLiteral("A note of many words that wraps into several lines at this width"));
    // The height needed depends on the font in use, so it is asked of the label rather than
    // written as a number. The assertion after it makes sure that there is something to make room
    // for.
    const int needed = note->heightForWidth(note->width());
    ASSERT_GT(needed, note->height());
    const int lacking = needed - note->height();
    ui::makeRoomFor(note);
    EXPECT_EQ(note->height(), needed);
    EXPECT_EQ(controls.widget(QStringLiteral("cmdOK"))->y(), 20 + lacking);
    // Standing beside the label and not under it, this button keeps its place.
    EXPECT_EQ(controls.widget(QStringLiteral("cmdBeside"))->y(), 0);
    EXPECT_EQ(window.height(), 60 + lacking);
    // The window's height stays fixed after the change, so both limits must have moved along with
    // it.
    EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
    ui::makeRoomFor(note); // a label with room enough changes nothing
    EXPECT_EQ(window.height(), 60 + lacking);
}

// Asking for txtName as a button fails just as a missing name does: get() checks the widget's type
// and throws instead of returning a null pointer.
TEST(Layout, AControlTheFormLacksOrOfAnotherKindIsAFaultOfTheProgram) {
    Built built;
    EXPECT_THROW(built.controls.widget(QStringLiteral("cmdMissing")), std::logic_error);
    EXPECT_THROW(built.controls.get<QPushButton>(QStringLiteral("txtName")), std::logic_error);
}

} // namespace
