/*
 * Shows the nutrient totals of the planner list in a grid and offers them for export, print and
 * comparison with the daily intake. One optional range of days decides the whole window: it goes
 * into the query, chooses between two arrangements of the same controls, and is handed on to the
 * export, the print and the intake window. Without a range the grid also gets a context menu that
 * turns the open day's items into a recipe. The constructor only builds the controls and prepares
 * the query; Form_Load runs it and fills the grid.
 */
#include "PlannerResults.h"

#include "DailyIntake.h"
#include "ExportPrompts.h"
#include "Recipe.h"

#include "data/Connection.h"
#include "data/Diary.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <iterator>
#include <string_view>
#include <vector>

namespace {

using ui::Kind;

// In the window's own font, not the design's default.
const ui::Control Rows[] = {
    {.name = "Title",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerResults", "Meal Planner Results"),
     .place = {120, 120, 3255, 375},
     .font = {12, true}},
    {.name = "cmdExport",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerResults", "&Export"),
     .place = {6120, 120, 1215, 300},
     .tab = 2,
     .font = {8.25, true}},
    // In the free room between the heading and "Export", so nothing else moves.
    {.name = "cmdIntake",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerResults", "&Daily Intake"),
     .place = {4785, 120, 1215, 300},
     .tab = 1,
     .font = {8.25, true}},
    // Beside "Daily Intake", where the heading leaves room.
    {.name = "cmdPrint",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerResults", "&Print..."),
     .place = {3450, 120, 1215, 300},
     .tab = 0,
     .font = {8.25, true}},
    {.name = "DataGrid1",
     .kind = Kind::Grid,
     .place = {120, 600, 7575, 4575},
     .tab = 3,
     .traits = ui::Stretch,
     .accessibleName = QT_TRANSLATE_NOOP("PlannerResults", "Nutrient totals")},
};

const ui::Form Layout{.name = "PlannerResults",
                      .caption = QT_TRANSLATE_NOOP("PlannerResults", "Meal Planner Results"),
                      .width = 7860,
                      .height = 5370,
                      .border = ui::Border::Sizable,
                      .controls = Rows};

// Over a range the heading names its days on a line of its own, above the grid, which
// gives it the room.
std::vector<ui::Control> rangeRows() {
    // A copy, so the shared Rows keep the places used without a range. The heading then spans 495
    // to 945, below the buttons, which end at 420. The grid's top moves from 600 to 1005 and its
    // height shrinks by the same 405, from 4575 to 4170, so its bottom edge stays at 5175.
    std::vector<ui::Control> rows(std::begin(Rows), std::end(Rows));
    for (ui::Control& control : rows) {
        if (std::string_view(control.name) == "Title")
            control.place = {120, 495, 7575, 450};
        else if (std::string_view(control.name) == "DataGrid1")
            control.place = {120, 1005, 7575, 4170};
    }
    return rows;
}

} // namespace

// Adodc1 is declared before m_range in the class and is therefore initialised first, reading range
// before it is moved from. Swapping the two declarations would give the query a moved-from value.
PlannerResults::PlannerResults(QWidget* opener, std::optional<planner::DayRange> range)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection, planner::overRange(data::queries::plannerTotals(), range))
    , m_range(std::move(range)) {
    // A named local rather than a temporary, so that the rows still exist when buildForm reads
    // them through layout.controls.
    const std::vector<ui::Control> overRange = rangeRows();
    ui::Form layout = Layout;
    if (m_range)
        layout.controls = overRange;
    const ui::Controls controls = ui::buildForm(this, layout);
    Title = controls.get<QLabel>(QStringLiteral("Title"));
    cmdExport = controls.get<QPushButton>(QStringLiteral("cmdExport"));
    cmdIntake = controls.get<QPushButton>(QStringLiteral("cmdIntake"));
    cmdPrint = controls.get<QPushButton>(QStringLiteral("cmdPrint"));
    DataGrid1 = controls.get<ui::DataGrid>(QStringLiteral("DataGrid1"));
    connect(cmdExport, &QPushButton::clicked, this, &PlannerResults::cmdExport_Click);
    connect(cmdIntake, &QPushButton::clicked, this, &PlannerResults::cmdIntake_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &PlannerResults::cmdPrint_Click);
    DataGrid1->setColumns(data::queries::plannerTotalsColumns(), {{"Nutrient", 5400}});
    if (m_range) {
        planner::showRangeHeading(Title, *m_range);
        // A range has no single open day to take items from, so the recipe action below is left
        // out.
        return;
    }
    // The open day's totals make a recipe. The window's row of buttons is full: the grid's
    // context menu holds what comes beyond them.
    auto* mnuSaveRecipe = new QAction(tr("Save as &Recipe..."), DataGrid1);
    mnuSaveRecipe->setObjectName(QStringLiteral("mnuSaveRecipe"));
    DataGrid1->addAction(mnuSaveRecipe);
    DataGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mnuSaveRecipe, &QAction::triggered, this, &PlannerResults::mnuSaveRecipe_Click);
}

void PlannerResults::Form_Load() {
    // Run once: the planner list cannot change while this window is open.
    Adodc1.refresh();
    // Bound after the refresh above, so the grid starts from rows that are already read.
    DataGrid1->setDataSource(&Adodc1);
    disableOpener();
}

// Undoes the disableOpener of Form_Load; the two must stay paired, or the opener would remain
// disabled.
void PlannerResults::Form_Unload() {
    enableOpener();
}

void PlannerResults::cmdExport_Click() {
    planner::exportWithPrompts(Adodc1, data::queries::plannerTotalsColumns(),
                               tr("Export Meal Planner Results"), planner::reportTitleLine, m_range);
}

// Unlike the export, this passes no rows: the printed report gets just the range, not the totals
// held in Adodc1.
void PlannerResults::cmdPrint_Click() {
    planner::printWithPrompts(tr("Print Meal Planner Results"), m_range);
}

void PlannerResults::mnuSaveRecipe_Click() {
    ui::reportFailures(Recipe::title(), [&] {
        data::Connection& connection = *data::sharedConnection(data::settings::ListConnection);
        // The items are read before the window opens, so a failure here is reported without
        // leaving an empty recipe window behind.
        const std::vector<data::diary::Item> items =
            data::diary::dayItems(connection, data::diary::openDay(connection));
        auto* recipe = ui::Window::open<Recipe>(this);
        recipe->startFromDay(items);
    });
}

void PlannerResults::cmdIntake_Click() {
    ui::reportFailures(tr("Daily Intake"), [&] { ui::Window::open<DailyIntake>(this, m_range); });
}
