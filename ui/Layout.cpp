/*
 * Turns tables of controls measured in twips into Qt widgets and holds the conversion between
 * twips and pixels. buildForm sets up the window, makes the controls in one pass, and in later
 * ones links buddies, levels labels, orders the tabs and sets up stretching. The desktop font
 * scales the conversion, so it must be set before a window is built: nothing here lays out a built
 * window again when the font changes. The remaining functions fit finished windows to long texts
 * and menu bars.
 */
#include "Layout.h"

#include "DataCombo.h"
#include "DataGrid.h"
#include "DataList.h"
#include "KeptSize.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace ui {

namespace {

constexpr qreal BasePointSize = 8.25;

// Empty until setDesktopFont runs; desktopFont then falls back to the application's family at the
// base size.
std::optional<QFont>& givenDesktopFont() {
    static std::optional<QFont> font;
    return font;
}

} // namespace

void setDesktopFont(const QFont& font) {
    givenDesktopFont() = font;
}

QFont desktopFont() {
    if (givenDesktopFont())
        return *givenDesktopFont();
    QFont font = QApplication::font();
    font.setPointSizeF(BasePointSize);
    return font;
}

void followDesktopFont() {
    QFont font = QApplication::font();
    // A font given in pixels has no point size: at 96 dpi a point is 4/3 of a pixel.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 0.75);
    // With no usable size in either unit nothing is set, and desktopFont keeps its fallback.
    if (font.pointSizeF() > 0)
        setDesktopFont(font);
}

qreal fontScale() {
    const qreal size = desktopFont().pointSizeF();
    // A font set in pixels reports a point size of -1; it scales by 1 instead of turning every
    // length negative.
    return size > 0 ? size / BasePointSize : 1.0;
}

// Rounded half up, as 15 twips a pixel always were, in the arithmetic of whole numbers
// that a scale of 1 gives exactly.
int twips(int value) {
    // The cast cuts off the fraction: at a scale of 1, 7 twips give 29 / 30, so 0 pixels, and 8
    // give 31 / 30, so 1.
    return static_cast<int>((value * fontScale() * 2 + 15) / 30);
}

// At a scale of 2, 10 pixels give 75 twips, which twips turns back into 10.
int toTwips(int pixels) {
    return qRound(pixels * 15 / fontScale());
}

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void place(QWidget* control, const Place& place) {
    ui::place(control, place.left, place.top, place.width, place.height);
}

namespace {

int limit(int maxTwips) {
    // Unbounded is the largest int, so scaling it could overflow; it passes through as it is.
    return maxTwips == Unbounded ? Unbounded : twips(maxTwips);
}

// Moves a wrapped label's text, textHeight high (as growToFit measured it, so that it is not
// laid out again), down inside the label until its first line stands level with the button's
// caption, as long as the whole text still ends above bottomTwips; otherwise it stays at the top.
void levelWithButton(QLabel* label, int textHeight, const QWidget* button, int bottomTwips) {
    // For a button at 100, 25 high, and a font 15 high, the caption starts at 105; a label at 90
    // then gets an offset of 15.
    const int captionTop = button->y() + (button->height() - label->fontMetrics().height()) / 2;
    const int offset = captionTop - label->y();
    const int height = offset + textHeight;
    if (offset <= 0 || label->y() + height > twips(bottomTwips))
        return;
    // The margin moves the text while the label keeps its top edge; the label grows only if margin
    // and text need more than it has.
    label->setContentsMargins(0, offset, 0, 0);
    label->resize(label->width(), std::max(label->height(), height));
}

// A text of a form's table in the language of the window (context, its class), as marked
// with QT_TRANSLATE_NOOP there.
QString translated(const char* context, const char* text) {
    return text ? QCoreApplication::translate(context, text) : QString();
}

QWidget* makeControl(const Control& row, QWidget* parent, const char* context) {
    const QString caption = translated(context, row.caption);
    switch (row.kind) {
    case Kind::Label:
    case Kind::Picture:
        return new QLabel(caption, parent);
    case Kind::Button:
        return new QPushButton(caption, parent);
    case Kind::TextBox:
        return new QLineEdit(parent);
    case Kind::Combo:
        return new DataCombo(QString::fromUtf8(row.codeField), QString::fromUtf8(row.nameField), parent);
    case Kind::List:
        return new DataList(QString::fromUtf8(row.codeField), QString::fromUtf8(row.nameField), parent);
    case Kind::Grid:
        return new DataGrid(parent);
    case Kind::Strip:
        return new QWidget(parent);
    case Kind::Line: {
        auto* line = new QFrame(parent);
        line->setAutoFillBackground(true);
        return line;
    }
    case Kind::Custom:
        if (row.make)
            return row.make(row, parent);
        break;
    }
    // Reached by a Custom row without a make function, so a faulty table fails while the window is
    // built.
    throw std::logic_error(std::string("the control ") + row.name + " has no way to be made");
}

// The traits of a label or a button, which must be set before it is measured to fit.
void setTraits(QWidget* control, unsigned traits) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (traits & Wrap)
            label->setWordWrap(true);
        if (traits & TopLeft)
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // With neither trait the button keeps Qt's default, which is on for a button inside a
        // QDialog. With both, AutoDefault wins.
        if (traits & (AutoDefault | NoAutoDefault))
            button->setAutoDefault(traits & AutoDefault);
        if (traits & Default)
            button->setDefault(true);
    }
    // An explicit hide also keeps the control hidden when its parent is shown.
    if (traits & Hidden)
        control->hide();
}

} // namespace

// Moves the right and bottom edges of the stretching controls as far as the window grows
// beyond the size of its form.
class Stretcher final : public QObject {
public:
    // The window must still have its form's size here, as growth is measured from it. Each
    // control's first rectangle is kept too, so repeated resizes start from the same base and do
    // not add up.
    Stretcher(QWidget* window, std::vector<std::pair<QWidget*, QRect>> controls)
        : QObject(window)
        , m_window(window)
        , m_formSize(window->size())
        , m_controls(std::move(controls)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Resize) {
            // A form of 600 by 400 in a window of 800 by 600 has grown by 200 each way, so a
            // control of 300 by 100 becomes 500 by 300. A window smaller than its form counts as
            // not grown.
            const QSize grown = (m_window->size() - m_formSize).expandedTo({0, 0});
            for (const auto& [control, place] : m_controls)
                control->setGeometry(place.adjusted(0, 0, grown.width(), grown.height()));
        }
        return false;
    }

private:
    QWidget* m_window;
    QSize m_formSize;
    std::vector<std::pair<QWidget*, QRect>> m_controls;
};

QWidget* Controls::widget(const QString& name) const {
    if (QWidget* control = m_byName.value(name))
        return control;
    throw std::logic_error("the window has no control " + name.toStdString());
}

Controls buildForm(QWidget* window, const Form& form) {
    window->setObjectName(QString::fromUtf8(form.name));
    const char* context = window->metaObject()->className();
    setUpWindow(window, translated(context, form.caption), form.width, form.height, form.border);
    // Set before any control is made, so that the controls inherit it and are measured with it.
    if (form.font.pointSize > 0)
        window->setFont(uiFont(form.font.pointSize, form.font.bold, form.font.underline));

    Controls made;
    std::vector<int> textHeights;
    for (const Control& row : form.controls) {
        // A strip must stand in the table before the controls it holds, or widget throws.
        QWidget* parent = row.parent ? made.widget(QString::fromUtf8(row.parent)) : window;
        QWidget* control = makeControl(row, parent, context);
        control->setObjectName(QString::fromUtf8(row.name));
        made.m_byName.insert(control->objectName(), control);
        if (row.font.pointSize > 0)
            control->setFont(uiFont(row.font.pointSize, row.font.bold, row.font.underline));
        if (row.accessibleName)
            control->setAccessibleName(translated(context, row.accessibleName));
        // growToFit depends on what comes before it: the font it measures with, the wrap trait
        // that decides which way it grows, and the placed size, which it takes as the least.
        setTraits(control, row.traits);
        place(control, row.place);
        // Every control adds an entry, 0 if it does not grow, so that textHeights[i] belongs to
        // form.controls[i] below.
        textHeights.push_back(row.grow.width > 0 || row.grow.height > 0
                                  ? growToFit(control, row.grow.width, row.grow.height)
                                  : 0);
    }

    // A second pass, because a buddy or a level button may stand later in the table than the label
    // that names it. The multimap sorts by tab place and keeps controls of equal place in table
    // order.
    std::multimap<int, QWidget*> tabOrder;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const Control& row = form.controls[i];
        QWidget* control = made.widget(QString::fromUtf8(row.name));
        if (row.buddy)
            made.get<QLabel>(QString::fromUtf8(row.name))
                ->setBuddy(made.widget(QString::fromUtf8(row.buddy)));
        if (row.level.button)
            levelWithButton(made.get<QLabel>(QString::fromUtf8(row.name)), textHeights[i],
                            made.widget(QString::fromUtf8(row.level.button)), row.level.bottom);
        if (row.tab >= 0)
            tabOrder.emplace(row.tab, control);
    }
    QWidget* previous = nullptr;
    for (const auto& [tab, control] : tabOrder) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    std::vector<std::pair<QWidget*, QRect>> stretching;
    for (const Control& row : form.controls)
        if (row.traits & Stretch) {
            QWidget* control = made.widget(QString::fromUtf8(row.name));
            // Read after growing and levelling, so stretching starts from the final size.
            stretching.emplace_back(control, control->geometry());
        }
    if (!stretching.empty())
        new Stretcher(window, std::move(stretching));
    // Comes last because it may resize the window: the Stretcher has by then noted the form's size
    // and listens for the change.
    if (form.border == Border::Sizable)
        keepSize(window);
    return made;
}

namespace {

bool fitsLabel(const QLabel* label, const QString& text) {
    const QRect box = label->contentsRect();
    // The height given is far more than a label needs, so only the width limits the wrapping. The
    // width is still checked below, since a single long word can stick out of the box.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                                           Qt::TextWordWrap | label->alignment(), text);
    return needed.height() <= box.height() && needed.width() <= box.width();
}

// The name with only its first and last characters, kept in all.
QString middleElided(const QString& name, qsizetype kept) {
    // The start gets the odd character: 5 kept of "abcdefgh" give "abc…gh", and 0 kept give "…"
    // alone.
    return name.left((kept + 1) / 2).trimmed() + QChar(0x2026) + name.right(kept / 2).trimmed();
}

} // namespace

void setElidedText(QLabel* label, const QString& name, const QString& tail) {
    const QString whole = name + tail;
    if (fitsLabel(label, whole)) {
        label->setText(whole);
        label->setToolTip({});
        return;
    }
    if (!tail.isEmpty() && !fitsLabel(label, middleElided(name, 0) + tail)) {
        // Goes one level deep at most, as the empty tail fails the condition above.
        setElidedText(label, whole, {}); // the tail alone is too long: elide the whole
        return;
    }
    // The most characters of the name that still fit.
    qsizetype fits = 0;
    // A binary search between a count taken to fit and one known not to. If 6 of 10 characters
    // fit, it tries 5, 7 and 6 and stops with 6.
    qsizetype tooMany = name.size();
    while (tooMany - fits > 1) {
        const qsizetype kept = (fits + tooMany) / 2;
        (fitsLabel(label, middleElided(name, kept) + tail) ? fits : tooMany) = kept;
    }
    label->setText(middleElided(name, fits) + tail);
    label->setToolTip(whole);
}

void makeRoomFor(QLabel* label) {
    const int needed = label->heightForWidth(label->width());
    const int lacking = needed - label->height();
    if (!label->wordWrap() || lacking <= 0)
        return;
    QWidget* parent = label->parentWidget();
    // Taken before the label grows: siblings that start at or below this edge move, while one
    // beside the label stays.
    const int bottom = label->y() + label->height();
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != label && sibling->y() >= bottom)
            sibling->move(sibling->x(), sibling->y() + lacking);
    label->resize(label->width(), needed);
    // Equal limits mean a fixed height, which resize could not exceed, so the limits are moved
    // with it.
    if (parent->minimumHeight() == parent->maximumHeight())
        parent->setFixedHeight(parent->height() + lacking);
    else
        parent->resize(parent->width(), parent->height() + lacking);
}

int growToFit(QWidget* control, int maxWidthTwips, int maxHeightTwips) {
    auto* label = qobject_cast<QLabel*>(control);
    const bool wraps = label && label->wordWrap();
    // The placed width is the least and the limit counts only above it, which also keeps the
    // bounds of clamp in order. A control 80 wide that asks for 130 under a limit of 100 gets 100.
    const int width = wraps ? control->width()
                            : std::clamp(control->sizeHint().width(), control->width(),
                                         std::max(control->width(), limit(maxWidthTwips)));
    const int needed = wraps ? label->heightForWidth(width) : control->sizeHint().height();
    control->resize(
        width, std::clamp(needed, control->height(), std::max(control->height(), limit(maxHeightTwips))));
    // May exceed the height just set when the limit cut it; levelWithButton needs the full height.
    return needed;
}

QFont uiFont(qreal pointSize, bool bold, bool underline) {
    QFont font = desktopFont();
    // At a desktop font of 11 pt the scale is 4/3, so a design size of 8.25 becomes 11.
    font.setPointSizeF(pointSize * fontScale());
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setUpWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips, Border border) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    flags |= border == Border::FixedDialog ? Qt::Dialog : Qt::Window;
    flags |= border == Border::Sizable ? Qt::WindowMaximizeButtonHint : Qt::MSWindowsFixedSizeDialogHint;
    // Changing the flags hides a visible window, so this belongs before the first show.
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    const QSize size(twips(widthTwips), twips(heightTwips));
    if (border == Border::Sizable) {
        window->setMinimumSize(size);
        window->resize(size);
    } else {
        window->setFixedSize(size);
    }
    // Closing deletes the window, so it must be made with new, and a plain pointer to it must not
    // be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    centerOnScreen(window);
}

void addMenuBar(QWidget* window, QMenuBar* menuBar) {
    // In the window, where the client area's places can account for it, not in a bar of the
    // desktop's.
    menuBar->setNativeMenuBar(false);
    const int height = menuBar->sizeHint().height();
    // Moves the controls present now, so the bar is added once, after they are made. Child windows
    // are left out, as their positions are not in this client area.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != menuBar && !control->isWindow())
            control->move(control->x(), control->y() + height);
    menuBar->setGeometry(0, 0, window->width(), height);
    window->setFixedSize(window->width(), window->height() + height);
    centerOnScreen(window);
}

void centerOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // An area of 1920 by 1040 at the origin has its centre at 959, 519, so a window of 600 by 400
    // goes to 659, 319.
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace ui
