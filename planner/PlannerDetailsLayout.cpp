/*
 * Builds the window from a table and keeps its bottom line fitted to the width. Rows describes the
 * controls, Layout wraps them into a form, and buildControls has ui::buildForm create them, then
 * fetches them by name into the members and connects their signals to the handlers. The names in
 * Rows and in buildControls must therefore agree. The constructor installs the key preview after
 * the controls exist, and each resize runs Form_Resize, which replaces the table's places for
 * Next, Last and the status.
 */
#include "PlannerDetails.h"

#include "PictureButton.h"

#include "ui/DataCombo.h"
#include "ui/Layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ui::Kind;

// A navigation button, which shows its glyph in place of a caption.
template <PictureButton::Glyph glyph> QWidget* picture(const ui::Control& row, QWidget* parent) {
    // The table's make entry takes a function of just the row and the parent, so the glyph is a
    // template argument and each glyph has its own function.
    return new PictureButton(glyph, QString::fromUtf8(row.accessibleName), parent);
}

// Places are left, top, width and height in twips, counted from the parent named in the row, or
// from the window if there is none. The record buttons step by 1154, a width of 1095 and a gap of
// 59: 59, 1213, 2367, 3521, 4675. A moved button needs its neighbours moved by the same step.
const ui::Control Rows[] = {
    // The platform font runs wider than the one these places were made for: the captions
    // grow to their whole text.
    {.name = "lblLabels_0",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Category:"),
     .place = {120, 120, 975, 255},
     .buddy = "fpComboADO1",
     .grow = {ui::Unbounded, 255}},
    {.name = "lblLabels_1",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Item:"),
     .place = {120, 840, 855, 255},
     .buddy = "fpComboADO2",
     .grow = {ui::Unbounded, 255}},
    {.name = "lblLabels_2",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Portion:"),
     .place = {120, 1560, 855, 255},
     .buddy = "fpComboADO3",
     .grow = {ui::Unbounded, 255}},
    {.name = "lblLabels_3",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Amount:"),
     .place = {5520, 1560, 615, 255},
     .buddy = "txtFields_3",
     .grow = {ui::Unbounded, 255}},
    {.name = "lblCheck_0",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Not Selected"),
     .place = {1320, 120, 1695, 255},
     .font = {8.25, true}},
    {.name = "lblCheck_1",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Not Selected"),
     .place = {1320, 840, 1695, 255},
     .font = {8.25, true}},
    {.name = "lblCheck_2",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Not Selected"),
     .place = {1320, 1560, 1695, 255},
     .font = {8.25, true}},
    {.name = "fpComboADO1",
     .kind = Kind::Combo,
     .place = {120, 360, 4575, 285},
     .tab = 16,
     .codeField = "FD_GRP_C",
     .nameField = "Group"},
    {.name = "fpComboADO2",
     .kind = Kind::Combo,
     .place = {120, 1080, 7455, 285},
     .tab = 15,
     .codeField = "FD_C",
     .nameField = "FD_NM_E"},
    {.name = "fpComboADO3",
     .kind = Kind::Combo,
     .place = {120, 1800, 4575, 285},
     .tab = 14,
     .codeField = "CONV_FAC",
     .nameField = "Amount"},
    // The codes of the row's picks, which the combos fill.
    {.name = "txtFields_0", .kind = Kind::TextBox, .place = {5520, 0, 495, 285}, .traits = ui::Hidden},
    {.name = "txtFields_1", .kind = Kind::TextBox, .place = {5520, 720, 495, 285}, .traits = ui::Hidden},
    {.name = "txtFields_2", .kind = Kind::TextBox, .place = {5520, 1440, 495, 285}, .traits = ui::Hidden},
    {.name = "txtFields_3", .kind = Kind::TextBox, .place = {5520, 1800, 855, 285}, .tab = 17},
    {.name = "picButtons", .kind = Kind::Strip, .place = {0, 2640, 7770, 300}},
    {.name = "cmdAdd",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "&Add"),
     .place = {59, 0, 1095, 300},
     .tab = 7,
     .parent = "picButtons"},
    {.name = "cmdEdit",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "&Edit"),
     .place = {1213, 0, 1095, 300},
     .tab = 8,
     .parent = "picButtons"},
    {.name = "cmdDelete",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "&Delete"),
     .place = {2367, 0, 1095, 300},
     .tab = 9,
     .parent = "picButtons"},
    {.name = "cmdRefresh",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "&Refresh"),
     .place = {3521, 0, 1095, 300},
     .tab = 10,
     .parent = "picButtons"},
    {.name = "cmdClose",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "&Close"),
     .place = {4675, 0, 1095, 300},
     .tab = 11,
     .parent = "picButtons"},
    // Update and Cancel take the places of Add and Edit; one pair shows at a time.
    {.name = "cmdUpdate",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "&Update"),
     .place = {59, 0, 1095, 300},
     .tab = 12,
     .parent = "picButtons",
     .traits = ui::Hidden},
    {.name = "cmdCancel",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDetails", "&Cancel"),
     .place = {1213, 0, 1095, 300},
     .tab = 13,
     .parent = "picButtons",
     .traits = ui::Hidden},
    // Next, Last and the status follow the window's width (Form_Resize).
    {.name = "picStatBox", .kind = Kind::Strip, .place = {0, 2940, 7770, 300}},
    {.name = "cmdFirst",
     .kind = Kind::Custom,
     .place = {0, 0, 345, 300},
     .tab = 1,
     .parent = "picStatBox",
     .accessibleName = QT_TRANSLATE_NOOP("PlannerDetails", "First"),
     .make = picture<PictureButton::Glyph::First>},
    {.name = "cmdPrevious",
     .kind = Kind::Custom,
     .place = {345, 0, 345, 300},
     .tab = 2,
     .parent = "picStatBox",
     .accessibleName = QT_TRANSLATE_NOOP("PlannerDetails", "Previous"),
     .make = picture<PictureButton::Glyph::Previous>},
    {.name = "cmdNext",
     .kind = Kind::Custom,
     .place = {4200, 0, 345, 300},
     .tab = 3,
     .parent = "picStatBox",
     .accessibleName = QT_TRANSLATE_NOOP("PlannerDetails", "Next"),
     .make = picture<PictureButton::Glyph::Next>},
    {.name = "cmdLast",
     .kind = Kind::Custom,
     .place = {4545, 0, 345, 300},
     .tab = 4,
     .parent = "picStatBox",
     .accessibleName = QT_TRANSLATE_NOOP("PlannerDetails", "Last"),
     .make = picture<PictureButton::Glyph::Last>},
    {.name = "lblStatus", .kind = Kind::Label, .place = {690, 0, 3360, 285}, .parent = "picStatBox"},
};

// The size follows from the two strips at the bottom: each is 7770 wide, and the lower one starts
// at 2940 and is 300 high, which gives 3240. A change to either strip has to be carried over here.
const ui::Form Layout{.name = "PlannerDetails",
                      .caption = QT_TRANSLATE_NOOP("PlannerDetails", "Planner Details"),
                      .width = 7770,
                      .height = 3240,
                      .border = ui::Border::FixedDialog,
                      .font = {8.25},
                      .controls = Rows};

} // namespace

PlannerDetails::PlannerDetails(QWidget* opener)
    : ui::Window(opener) {
    // Form_KeyDown closes on Escape only while browsing. Were the window to close on Escape by
    // itself, the key would also end it in the middle of an edit.
    setClosesOnEscape(false); // the key preview gives Escape its meaning
    buildControls();

    // Key preview: the window looks at every key before the control that has it.
    installEventFilter(this);
    // The search goes through all levels, so the buttons inside the strips are included. It sees
    // only widgets that exist now, so buildControls must come first, and a control created later
    // would need its own filter. As the window is filtered too, one key press can come by more
    // than once, which eventFilter sorts out.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

PlannerDetails::~PlannerDetails() = default;

// The control members are null until this has run, and the display code uses them without a check.
void PlannerDetails::buildControls() {
    const ui::Controls controls = ui::buildForm(this, Layout);
    // The number in the name is the array index. Indexes 0 to 2 match the editor's lists, as
    // showEditor relies on, and 3 is the amount, whose box is the only text box in sight.
    for (int i = 0; i < 4; ++i) {
        lblLabels[i] = controls.get<QLabel>(QStringLiteral("lblLabels_%1").arg(i));
        txtFields[i] = controls.get<QLineEdit>(QStringLiteral("txtFields_%1").arg(i));
    }
    // There are three of these because the amount has no indicator of being selected.
    for (int i = 0; i < 3; ++i)
        lblCheck[i] = controls.get<QLabel>(QStringLiteral("lblCheck_%1").arg(i));
    fpComboADO1 = controls.get<ui::DataCombo>(QStringLiteral("fpComboADO1"));
    fpComboADO2 = controls.get<ui::DataCombo>(QStringLiteral("fpComboADO2"));
    fpComboADO3 = controls.get<ui::DataCombo>(QStringLiteral("fpComboADO3"));

    // The strips are used as plain widgets, so they are fetched without a type.
    picButtons = controls.widget(QStringLiteral("picButtons"));
    cmdAdd = controls.get<QPushButton>(QStringLiteral("cmdAdd"));
    cmdEdit = controls.get<QPushButton>(QStringLiteral("cmdEdit"));
    cmdDelete = controls.get<QPushButton>(QStringLiteral("cmdDelete"));
    cmdRefresh = controls.get<QPushButton>(QStringLiteral("cmdRefresh"));
    cmdClose = controls.get<QPushButton>(QStringLiteral("cmdClose"));
    cmdUpdate = controls.get<QPushButton>(QStringLiteral("cmdUpdate"));
    cmdCancel = controls.get<QPushButton>(QStringLiteral("cmdCancel"));
    picStatBox = controls.widget(QStringLiteral("picStatBox"));
    // These four come from the picture functions in the table, hence the type asked for.
    cmdFirst = controls.get<PictureButton>(QStringLiteral("cmdFirst"));
    cmdPrevious = controls.get<PictureButton>(QStringLiteral("cmdPrevious"));
    cmdNext = controls.get<PictureButton>(QStringLiteral("cmdNext"));
    cmdLast = controls.get<PictureButton>(QStringLiteral("cmdLast"));
    lblStatus = controls.get<QLabel>(QStringLiteral("lblStatus"));

    connect(cmdFirst, &QPushButton::clicked, this, &PlannerDetails::cmdFirst_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &PlannerDetails::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &PlannerDetails::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &PlannerDetails::cmdLast_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &PlannerDetails::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &PlannerDetails::cmdClose_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &PlannerDetails::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &PlannerDetails::cmdEdit_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &PlannerDetails::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PlannerDetails::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &PlannerDetails::cmdDelete_Click);
    // showEditor loads and selects in these combos itself. A signal that fired for that as well
    // would call pick again from inside perform.
    connect(fpComboADO1, &ui::DataCombo::picked, this, &PlannerDetails::fpComboADO1_Click);
    connect(fpComboADO2, &ui::DataCombo::picked, this, &PlannerDetails::fpComboADO2_Click);
    connect(fpComboADO3, &ui::DataCombo::picked, this, &PlannerDetails::fpComboADO3_Click);
    // textChanged fires for typed text and for setText alike, so an amount put in by showEditor
    // also reaches typeAmount. The three hidden boxes are only written to and need no handler.
    connect(txtFields[3], &QLineEdit::textChanged, this, &PlannerDetails::txtFields_Change);
    // Enter in the amount box is Update, while Update is there to press.
    connect(txtFields[3], &QLineEdit::returnPressed, this, [this] {
        // SetBrowseButtons hides Update while browsing, so Enter then does nothing. isVisibleTo
        // asks whether the button is hidden within this window, whether or not the window itself
        // is on screen.
        if (cmdUpdate->isVisibleTo(this) && cmdUpdate->isEnabled())
            cmdUpdate_Click();
    });
}

void PlannerDetails::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, and the three controls are placed afterwards, so
    // their places are the ones that last.
    ui::Window::resizeEvent(event);
    Form_Resize();
}

void PlannerDetails::Form_Resize() {
    // W is the outer width; Next and Last overlap by 5 twips, as they always have.
    const int outerWidth = ui::toTwips(frameGeometry().width());
    // With an outer width of 7770 the status is 6270 wide and Next starts at 6970. Last then
    // starts at 7310 and ends at 7655, which leaves 115 for the frame and the edge. The sums need
    // an outer width above 1500 to leave the status any room.
    const int statusWidth = outerWidth - 1500;
    const int nextLeft = statusWidth + 700;
    // The status starts at 690, right after First and Previous at 345 each. In the example it ends
    // at 6960, 10 short of Next.
    ui::place(lblStatus, 690, 0, statusWidth, 285);
    ui::place(cmdNext, nextLeft, 0, 345, 300);
    ui::place(cmdLast, nextLeft + 340, 0, 345, 300);
}
