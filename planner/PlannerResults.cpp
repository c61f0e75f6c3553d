#include "PlannerResults.h"

#include "DailyIntake.h"
#include "TotalsExport.h"

#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

const QString ExportTitle = QStringLiteral("Export Meal Planner Results");
const QString ReportTitle = QStringLiteral("Report Title");

// The first answer names a file; the default names a folder the user can go on from.
QString defaultExportPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\");
#else
    const QString home = QDir::homePath();
    return home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
#endif
}

} // namespace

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
    const QString path =
        ui::dialogs().input(QStringLiteral("Enter the file name (include the complete path):\r\r"
                                           "Note: data will be saved in a tab-delimited format."),
                            ExportTitle, defaultExportPath());
    if (path.isEmpty()) {
        ui::beep();
        ui::message(QStringLiteral("Invalid name or export cancelled by user."), ui::Icon::Information,
                    ExportTitle);
        return;
    }
    // Cancelling the title prompt gives an empty title, which is a valid answer.
    const QString title = ui::dialogs().input(
        QStringLiteral("Enter a report title, for example, recipe name, meal, etc (optional)."), ReportTitle,
        {});
    const bool written = ui::reportFailures(ReportTitle, [&] {
        planner::writeTotals(Adodc1.recordset(), planner::exportFilePath(path),
                             planner::reportTitleLine(title), QDate::currentDate());
    });
    if (!written)
        return;
    ui::message(QStringLiteral("Export completed."), ui::Icon::Information, ReportTitle);
}

void PlannerResults::cmdIntake_Click() {
    ui::reportFailures(QStringLiteral("Daily Intake"), [&] { ui::Window::open<DailyIntake>(this); });
}
