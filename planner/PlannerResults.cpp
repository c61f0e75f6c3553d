#include "PlannerResults.h"

#include "DailyIntake.h"
#include "ExportPrompts.h"

#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QLabel>
#include <QPushButton>

PlannerResults::PlannerResults(QWidget* opener)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection, data::queries::plannerTotals()) {
    setObjectName(QStringLiteral("PlannerResults"));
    ui::setUpWindow(this, QStringLiteral("Meal Planner Results"), 7860, 5370, ui::Border::FixedSingle);

    Title = new QLabel(QStringLiteral("Meal Planner Results"), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(ui::uiFont(12, true));
    ui::place(Title, 120, 120, 4095, 375);

    cmdExport = new QPushButton(QStringLiteral("Export"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setFont(ui::uiFont(8.25, true));
    ui::place(cmdExport, 6120, 120, 1215, 300);
    connect(cmdExport, &QPushButton::clicked, this, &PlannerResults::cmdExport_Click);

    // In the free room between the heading and "Export", so nothing else moves.
    cmdIntake = new QPushButton(QStringLiteral("Daily Intake"), this);
    cmdIntake->setObjectName(QStringLiteral("cmdIntake"));
    cmdIntake->setFont(ui::uiFont(8.25, true));
    ui::place(cmdIntake, 4785, 120, 1215, 300);
    connect(cmdIntake, &QPushButton::clicked, this, &PlannerResults::cmdIntake_Click);

    DataGrid1 = new ui::DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setColumns({{QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 5400},
                           {QStringLiteral("Value"), QStringLiteral("Value"), 0},
                           {QStringLiteral("UNIT"), QStringLiteral("UNIT"), 0}});
    ui::place(DataGrid1, 120, 600, 7575, 4575);
}

void PlannerResults::Form_Load() {
    // Run once: the planner list cannot change while this window is open.
    Adodc1.refresh();
    DataGrid1->setDataSource(&Adodc1);
    disableOpener();
}

void PlannerResults::Form_Unload() {
    enableOpener();
}

void PlannerResults::cmdExport_Click() {
    planner::exportWithPrompts(Adodc1, QStringLiteral("Export Meal Planner Results"),
                               planner::reportTitleLine);
}

void PlannerResults::cmdIntake_Click() {
    ui::reportFailures(QStringLiteral("Daily Intake"), [&] { ui::Window::open<DailyIntake>(this); });
}
