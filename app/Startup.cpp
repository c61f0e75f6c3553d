/*
 * Builds the main window from a table of controls and opens the program's other windows from its
 * buttons and menus. ui::buildForm turns Rows and Layout into widgets, which the constructor
 * fetches by name and connects, so a name changed in the table must change in the lookup too. The
 * numbered buttons share one handler that branches on their index, and Enter in the text box goes
 * through its search branch. Searches read into datSearch, the window's own data control, while
 * the other windows are opened without any data from here.
 */
#include "Startup.h"

#include "About.h"
#include "Food.h"
#include "MyFoods.h"
#include "Search.h"

#include "planner/Diary.h"
#include "planner/PlannerDialog.h"
#include "planner/Recipe.h"
#include "reference/Reference.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/Pointer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

using ui::Kind;

// No button is the default: Enter in the text box runs the search itself. The descriptions grow down
// to the next row, the heading across to the About button, in a font wider than the layout's.
const ui::Control Rows[] = {
    {.name = "Title",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("Startup", "Velora's Diet Database"),
     .place = {1800, 120, 3135, 495},
     .font = {13.5, true, true},
     .traits = ui::TopLeft,
     .grow = {6360 - 120 - 1800, 495}},
    {.name = "cmdButton_0",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("Startup", "&Reference"),
     .place = {360, 960, 1215, 375},
     .tab = 1,
     .traits = ui::NoAutoDefault},
    {.name = "cmdButton_1",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("Startup", "&Planner"),
     .place = {360, 1560, 1215, 375},
     .tab = 2,
     .traits = ui::NoAutoDefault},
    {.name = "cmdButton_2",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("Startup", "&Search"),
     .place = {360, 2160, 1215, 375},
     .tab = 3,
     .traits = ui::NoAutoDefault},
    {.name = "Labels_0",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP(
         "Startup",
         "Finds the general nutrient values of food depending on the categories and items selected. "
         "A multi-select list box determines which results are shown."),
     .place = {1800, 960, 5295, 375},
     .traits = ui::Wrap | ui::TopLeft,
     .grow = {5295, 1560 - 960},
     .level = {"cmdButton_0", 1560 - 60}},
    {.name = "Labels_1",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP(
         "Startup", "Quickly calculates the nutrient values of listed items. Useful for calculating nutrient "
                    "values prior to consumption or cooking."),
     .place = {1800, 1560, 5415, 495},
     .traits = ui::Wrap | ui::TopLeft,
     .grow = {5415, 2160 - 1560 - 60},
     .level = {"cmdButton_1", 2160 - 60}},
    // No caption label stands beside it; the search button names what it holds.
    {.name = "Text1",
     .kind = Kind::TextBox,
     .place = {1800, 2160, 3735, 375},
     .tab = 6,
     .accessibleName = QT_TRANSLATE_NOOP("Startup", "Search item")},
    {.name = "cmdClear",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("Startup", "&Clear"),
     .place = {5760, 2160, 1095, 375},
     .tab = 7,
     .traits = ui::NoAutoDefault},
    {.name = "cmdAbout",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("Startup", "&About"),
     .place = {6360, 120, 975, 375},
     .tab = 8,
     .traits = ui::NoAutoDefault},
};

// The controls have to fit these measures: the About button ends at 6360 + 975 = 7335 of 7530
// across, and the search row at 2160 + 375 = 2535 of 2955 down.
const ui::Form Layout{.name = "Startup",
                      .caption = QT_TRANSLATE_NOOP("Startup", "Velora's Diet Database"),
                      .width = 7530,
                      .height = 2955,
                      .border = ui::Border::FixedDialog,
                      .font = {8.25},
                      .controls = Rows};

} // namespace

Startup::Startup(QWidget* opener)
    : ui::Window(opener) {
    // The program ends with this window: Escape does not close it.
    setClosesOnEscape(false);
    const ui::Controls controls = ui::buildForm(this, Layout);
    Title = controls.get<QLabel>(QStringLiteral("Title"));
    // The number in the name is also the Index that cmdButton_Click branches on: 0 is Reference, 1
    // Planner, 2 Search. Reordering the captions in Rows means reordering those branches. The
    // lambda captures i by value, so each button keeps its own number after the loop has moved on.
    for (int i = 0; i < 3; ++i) {
        cmdButton[i] = controls.get<QPushButton>(QStringLiteral("cmdButton_%1").arg(i));
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    Labels[0] = controls.get<QLabel>(QStringLiteral("Labels_0"));
    Labels[1] = controls.get<QLabel>(QStringLiteral("Labels_1"));
    Text1 = controls.get<QLineEdit>(QStringLiteral("Text1"));
    cmdClear = controls.get<QPushButton>(QStringLiteral("cmdClear"));
    cmdAbout = controls.get<QPushButton>(QStringLiteral("cmdAbout"));
    connect(cmdClear, &QPushButton::clicked, this, &Startup::cmdClear_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &Startup::cmdAbout_Click);
    // A person types a word and presses Enter: that is the search.
    connect(Text1, &QLineEdit::returnPressed, this, [this] { cmdButton_Click(2); });

    // The windows beyond the main window's buttons. Alt+D and Alt+O, which no button takes
    // (Alt+T and Alt+M in German).
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("mnuBar"));
    QMenu* mnuDiary = menuBar->addMenu(tr("&Diary"));
    mnuDiary->setObjectName(QStringLiteral("mnuDiary"));
    QAction* mnuOpenDiary = mnuDiary->addAction(tr("Open &Diary"));
    mnuOpenDiary->setObjectName(QStringLiteral("mnuOpenDiary"));
    // Ctrl+D opens the diary directly, whereas Alt+D only opens the menu that holds it.
    mnuOpenDiary->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(mnuOpenDiary, &QAction::triggered, this, &Startup::mnuOpenDiary_Click);
    QMenu* mnuFoods = menuBar->addMenu(tr("F&oods"));
    mnuFoods->setObjectName(QStringLiteral("mnuFoods"));
    QAction* mnuNewFood = mnuFoods->addAction(tr("&New Food..."));
    mnuNewFood->setObjectName(QStringLiteral("mnuNewFood"));
    connect(mnuNewFood, &QAction::triggered, this, &Startup::mnuNewFood_Click);
    QAction* mnuNewRecipe = mnuFoods->addAction(tr("New &Recipe..."));
    mnuNewRecipe->setObjectName(QStringLiteral("mnuNewRecipe"));
    connect(mnuNewRecipe, &QAction::triggered, this, &Startup::mnuNewRecipe_Click);
    QAction* mnuMyFoods = mnuFoods->addAction(tr("&My Foods..."));
    mnuMyFoods->setObjectName(QStringLiteral("mnuMyFoods"));
    connect(mnuMyFoods, &QAction::triggered, this, &Startup::mnuMyFoods_Click);
    ui::addMenuBar(this, menuBar);
    // The keyboard starts at the Reference button, which also has the lowest tab number in Rows.
    cmdButton[0]->setFocus();
}

void Startup::Form_Load() {
    Text1->clear();
}

// Runs the action of a numbered button; the Enter key in the text box arrives here too, with Index
// 2. An Index outside 0 to 2 matches no branch and does nothing.
void Startup::cmdButton_Click(int Index) {
    ui::reportFailures(ui::ProgramTitle, [&] {
        if (Index == 0) {
            ui::HourglassScope hourglass;
            ui::Window::open<Reference>(this);
            // Reached only when the window has opened; if open throws, the scope is destroyed
            // without having handed the hourglass over.
            hourglass.handOver(); // the reference window ends it when it becomes active
        }
        if (Index == 1)
            ui::Window::open<PlannerDialog>(this);
        if (Index == 2) {
            // Only a text without any characters is turned down here; anything else, spaces
            // included, goes to the search as typed.
            if (Text1->text().isEmpty()) {
                ui::beep();
                ui::message(tr("Please enter a search item first."), ui::Icon::Exclamation,
                            tr("Search Database"));
                // Leaves just the lambda, so reportFailures sees a normal end and adds no message
                // of its own to the one above.
                return;
            }
            // RunFoodSearch reports its failures itself, under its own caption, so the program
            // title used here serves the other two branches. It gets this window as the opener and
            // fills datSearch, whose rows the next search replaces.
            Search::RunFoodSearch(this, Text1->text(), datSearch);
        }
    });
}

// Empties the text box only; datSearch keeps the rows of the last search.
void Startup::cmdClear_Click() {
    Text1->clear();
}

void Startup::mnuOpenDiary_Click() {
    ui::reportFailures(ui::ProgramTitle, [&] { ui::Window::open<Diary>(this); });
}

// Opens the food window without calling editFood, so that Save adds a new food.
// MyFoods::cmdEdit_Click opens the same window and then calls editFood to change an existing one.
void Startup::mnuNewFood_Click() {
    ui::reportFailures(ui::ProgramTitle, [&] { ui::Window::open<Food>(this); });
}

// As with a new food, no editRecipe call follows, so no existing recipe is handed to the window.
void Startup::mnuNewRecipe_Click() {
    ui::reportFailures(ui::ProgramTitle, [&] { ui::Window::open<Recipe>(this); });
}

// Foods and recipes entered through the two commands above are edited, copied and deleted from the
// window opened here.
void Startup::mnuMyFoods_Click() {
    ui::reportFailures(ui::ProgramTitle, [&] { ui::Window::open<MyFoods>(this); });
}

void Startup::cmdAbout_Click() {
    ui::reportFailures(ui::ProgramTitle, [&] { ui::Window::open<About>(this); });
}
