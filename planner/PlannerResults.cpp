#include "PlannerResults.h"

#include "DailyIntake.h"
#include "TotalsExport.h"

#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <exception>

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

// The sum over every planner row and every amount of its food, of value x (factor x
// portions), grouped by nutrient name and unit. The database keeps that sum for each
// nutrient code in Planner_total at every change of the planner, so only the grouping by
// name and unit is left; the groups and their order are those of the plain join of planner
// rows and amounts, grouped by name and unit.
const char* const PlannerResults::TotalsQuery =
    "SELECT NUTR_NAM.NT_NM_E AS Nutrient, Sum(Planner_total.Value) AS [Value], NUTR_NAM.UNIT\r\n"
    "FROM Planner_total INNER JOIN NUTR_NAM ON Planner_total.NT_C = NUTR_NAM.NT_C\r\n"
    "GROUP BY NUTR_NAM.NT_NM_E, NUTR_NAM.UNIT;\r\n";

PlannerResults::PlannerResults(QWidget* opener)
    : ui::Window(opener)
    , m_Adodc1(data::settings::ListConnection, TotalsQuery) {
    setObjectName(QStringLiteral("PlannerResults"));
    ui::setUpWindow(this, QStringLiteral("Meal Planner Results"), 7860, 5370, ui::Border::FixedSingle);

    m_Title = new QLabel(QStringLiteral("Meal Planner Results"), this);
    m_Title->setObjectName(QStringLiteral("Title"));
    m_Title->setFont(ui::uiFont(12, true));
    ui::place(m_Title, 120, 120, 4095, 375);

    m_cmdExport = new QPushButton(QStringLiteral("Export"), this);
    m_cmdExport->setObjectName(QStringLiteral("cmdExport"));
    m_cmdExport->setFont(ui::uiFont(8.25, true));
    ui::place(m_cmdExport, 6120, 120, 1215, 300);
    connect(m_cmdExport, &QPushButton::clicked, this, &PlannerResults::cmdExport_Click);

    // In the free room between the heading and "Export", so nothing else moves.
    m_cmdIntake = new QPushButton(QStringLiteral("Daily Intake"), this);
    m_cmdIntake->setObjectName(QStringLiteral("cmdIntake"));
    m_cmdIntake->setFont(ui::uiFont(8.25, true));
    ui::place(m_cmdIntake, 4785, 120, 1215, 300);
    connect(m_cmdIntake, &QPushButton::clicked, this, &PlannerResults::cmdIntake_Click);

    m_DataGrid1 = new ui::DataGrid(this);
    m_DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_DataGrid1->setColumns({{QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 5400},
                             {QStringLiteral("Value"), QStringLiteral("Value"), 0},
                             {QStringLiteral("UNIT"), QStringLiteral("UNIT"), 0}});
    ui::place(m_DataGrid1, 120, 600, 7575, 4575);
}

void PlannerResults::Form_Load() {
    // Run once: the planner list cannot change while this window is open.
    m_Adodc1.refresh();
    m_DataGrid1->setDataSource(&m_Adodc1);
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
    try {
        planner::writeTotals(m_Adodc1.recordset(), planner::exportFilePath(path),
                             planner::reportTitleLine(title), QDate::currentDate());
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromStdString(error.what()), ReportTitle);
        return;
    }
    ui::message(QStringLiteral("Export completed."), ui::Icon::Information, ReportTitle);
}

void PlannerResults::cmdIntake_Click() {
    try {
        ui::Window::open<DailyIntake>(this, m_Adodc1.connection());
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromUtf8(error.what()), QStringLiteral("Daily Intake"));
    }
}
