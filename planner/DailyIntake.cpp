#include "DailyIntake.h"

#include "IntakeBars.h"
#include "TotalsExport.h"

#include "data/Settings.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace {

const QString Caption = QStringLiteral("Daily Intake");
const QString ExportTitle = QStringLiteral("Export Daily Intake");
const QString ReportTitle = QStringLiteral("Report Title");
const QString ExportHeader = QStringLiteral("Nutrient\tTotal\tUnit\tReference\tType\tPercent\tUL\tAbove UL");
const int PercentColumn = 5;

// Every planner total that is an amount of a reference nutrient, with the factor from its
// unit to the tables' (empty when it cannot be compared), and Choice 1 for the one amount
// the window shows of each reference nutrient: a comparable one before one that is not, a
// known total before an empty one, the tables' own code before another (vitamin D in µg
// before vitamin D in IU).
const char* const Amounts =
    "WITH Amount AS (\r\n"
    "SELECT NUTR_NAM.NT_NM_E AS Nutrient, NUTR_NAM.UNIT, Intake_code.Intake_C, Intake_unit.Factor, "
    "Planner_total.Value * Intake_unit.Factor AS Total, "
    "row_number() OVER (PARTITION BY Intake_code.Intake_C ORDER BY Intake_unit.Factor IS NULL, "
    "Planner_total.Value IS NULL, Planner_total.NT_C <> Intake_code.Intake_C, Planner_total.NT_C) AS "
    "Choice\r\n"
    "FROM Planner_total INNER JOIN NUTR_NAM ON Planner_total.NT_C = NUTR_NAM.NT_C "
    "INNER JOIN Intake_code ON NUTR_NAM.NT_C = Intake_code.NT_C "
    "LEFT JOIN Intake_unit ON NUTR_NAM.NT_C = Intake_unit.NT_C AND NUTR_NAM.UNIT = Intake_unit.UNIT)\r\n";

// The first answer names a file; the default names a folder the user can go on from.
QString defaultExportPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\");
#else
    const QString home = QDir::homePath();
    return home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
#endif
}

QString titleLine(const QString& answer, const QString& person) {
    const QString title = answer.isEmpty() ? Caption : answer + QStringLiteral(" Daily Intake");
    return title + QStringLiteral(" for ") + person;
}

} // namespace

const std::string DailyIntake::IntakeQuery =
    std::string(Amounts) +
    "SELECT Amount.Nutrient, Amount.Total, Intake_nutrient.Unit, Intake_value.Reference, "
    "Intake_nutrient.Kind AS Type, round(100 * Amount.Total / Intake_value.Reference) AS Percent, "
    "Intake_value.UL, CASE WHEN Amount.Total > Intake_value.UL THEN 'yes' END AS Above_UL\r\n"
    "FROM Amount INNER JOIN Intake_nutrient ON Amount.Intake_C = Intake_nutrient.NT_C "
    "INNER JOIN Intake_value ON Amount.Intake_C = Intake_value.NT_C AND Intake_value.LS_C = ?1\r\n"
    "WHERE Amount.Choice = 1 AND Amount.Factor IS NOT NULL\r\n"
    "ORDER BY Amount.Nutrient;\r\n";

const std::string DailyIntake::NoteQuery =
    std::string(Amounts) +
    "SELECT Amount.Nutrient, Amount.UNIT, Amount.Factor, Intake_nutrient.Unit\r\n"
    "FROM Amount INNER JOIN Intake_nutrient ON Amount.Intake_C = Intake_nutrient.NT_C\r\n"
    "WHERE Amount.Choice = 1 AND (Amount.Factor IS NULL OR Amount.Factor <> 1 "
    "OR Amount.UNIT <> Intake_nutrient.Unit)\r\n"
    "ORDER BY Amount.Nutrient;\r\n";

const char* const DailyIntake::PersonSetting = "Daily Intake person";

const std::string DailyIntake::PersonQuery =
    std::string("SELECT LS_C, Name, LS_C = (SELECT Value FROM Setting WHERE Name = '") + PersonSetting +
    "') AS Kept FROM Life_stage ORDER BY LS_C;";

DailyIntake::DailyIntake(QWidget* opener, std::shared_ptr<data::Connection> connection)
    : ui::Window(opener)
    , m_Adodc1(data::settings::ListConnection) {
    if (connection)
        m_Adodc1.setConnection(std::move(connection));
    setObjectName(QStringLiteral("DailyIntake"));
    ui::setUpWindow(this, Caption, 10200, 9660, ui::Border::FixedSingle);
    setFont(ui::uiFont(8.25));

    m_Title = new QLabel(Caption, this);
    m_Title->setObjectName(QStringLiteral("Title"));
    m_Title->setFont(ui::uiFont(12, true));
    ui::place(m_Title, 120, 120, 4095, 375);

    m_cmdExport = new QPushButton(QStringLiteral("Export"), this);
    m_cmdExport->setObjectName(QStringLiteral("cmdExport"));
    m_cmdExport->setFont(ui::uiFont(8.25, true));
    ui::place(m_cmdExport, 8865, 120, 1215, 300);
    connect(m_cmdExport, &QPushButton::clicked, this, &DailyIntake::cmdExport_Click);

    m_lblPerson = new QLabel(QStringLiteral("&Person:"), this);
    m_lblPerson->setObjectName(QStringLiteral("lblPerson"));
    ui::place(m_lblPerson, 120, 660, 735, 255);

    m_cboPerson = new ui::DataCombo(QStringLiteral("LS_C"), QStringLiteral("Name"), this);
    m_cboPerson->setObjectName(QStringLiteral("cboPerson"));
    ui::place(m_cboPerson, 900, 600, 3000, 315);
    m_lblPerson->setBuddy(m_cboPerson);
    connect(m_cboPerson, &ui::DataCombo::picked, this, &DailyIntake::cboPerson_Click);

    m_DataGrid1 = new ui::DataGrid(this);
    m_DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    // Values and units take what they need; the names and the bars share the rest.
    m_DataGrid1->setColumns({{QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 2700},
                             {QStringLiteral("Total"), QStringLiteral("Total")},
                             {QStringLiteral("Unit"), QStringLiteral("Unit")},
                             {QStringLiteral("Reference"), QStringLiteral("Reference")},
                             {QStringLiteral("Type"), QStringLiteral("Type")},
                             {QStringLiteral("Percent"), QStringLiteral("Percent"), 1950},
                             {QStringLiteral("UL"), QStringLiteral("UL")},
                             {QStringLiteral("Above_UL"), QStringLiteral("Above UL")}});
    m_DataGrid1->setItemDelegate(new IntakeBars(m_Adodc1, PercentColumn, m_DataGrid1));
    ui::place(m_DataGrid1, 120, 1080, 9960, 7200);

    m_lblNote = new QLabel(this);
    m_lblNote->setObjectName(QStringLiteral("lblNote"));
    m_lblNote->setWordWrap(true);
    m_lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::place(m_lblNote, 120, 8340, 9960, 1200);

    setTabOrder(m_cboPerson, m_DataGrid1);
    setTabOrder(m_DataGrid1, m_cmdExport);
}

void DailyIntake::Form_Load() {
    // One data control runs the person list, the note and then the rows in turn, so the
    // window opens a single connection, as a plain table window does. The list's rows stay
    // in the combo.
    m_Adodc1.setRecordSource(PersonQuery);
    m_Adodc1.refresh();
    m_cboPerson->setListSource(&m_Adodc1);
    m_cboPerson->refresh();
    m_cboPerson->setListSource(nullptr);
    // The person kept from the last time, or the first group when none is kept or the kept
    // one is no longer listed.
    const data::RecordSet& persons = m_Adodc1.recordset();
    int kept = 0;
    for (int row = 0; row < persons.recordCount(); ++row)
        if (persons.valueAt(row, persons.fieldIndex("Kept")).toInteger() == 1)
            kept = row;
    m_cboPerson->selectEntry(kept);

    m_Adodc1.setRecordSource(NoteQuery);
    m_Adodc1.refresh();
    m_lblNote->setText(NoteText(m_Adodc1.recordset()));

    ShowPerson(CurrentPerson());
    m_DataGrid1->setDataSource(&m_Adodc1);
    disableOpener();
}

void DailyIntake::Form_Unload() {
    enableOpener();
}

data::Value DailyIntake::CurrentPerson() const {
    return data::Value(
        static_cast<std::int64_t>(m_cboPerson->columnText(m_cboPerson->currentIndex(), 0).toLongLong()));
}

void DailyIntake::ShowPerson(const data::Value& person) {
    m_Adodc1.setRecordSource(IntakeQuery, {person});
    m_Adodc1.refresh();
    m_DataGrid1->refresh();
}

void DailyIntake::StorePerson(const data::Value& person) {
    if (!m_settings)
        m_settings.emplace(data::settings::ListConnection);
    data::Statement store = m_settings->prepare("INSERT INTO Setting (Name, Value) VALUES (?1, ?2) ON "
                                                "CONFLICT (Name) DO UPDATE SET Value = excluded.Value;");
    store.bind(1, PersonSetting);
    store.bind(2, person);
    store.step();
}

void DailyIntake::cboPerson_Click() {
    try {
        const data::Value person = CurrentPerson();
        ShowPerson(person);
        StorePerson(person);
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromUtf8(error.what()), Caption);
    }
}

QString DailyIntake::NoteText(const data::RecordSet& rows) {
    QStringList converted;
    QStringList notCompared;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString nutrient = ui::valueText(rows.valueAt(row, 0));
        if (rows.valueAt(row, 2).isNull())
            notCompared << nutrient;
        else
            converted << QStringLiteral("%1 (%2 × %3 = %4)")
                             .arg(nutrient, ui::valueText(rows.valueAt(row, 1)),
                                  ui::valueText(rows.valueAt(row, 2)), ui::valueText(rows.valueAt(row, 3)));
    }
    QString note =
        QStringLiteral("Reference: the RDA, or the AI where no RDA is set, of the Dietary Reference "
                       "Intakes (US National Academies); UL: the tolerable upper intake level. "
                       "Totals above the UL are marked.");
    if (!converted.isEmpty())
        note += QStringLiteral("\nConverted to the units of the tables: ") +
                converted.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (!notCompared.isEmpty())
        note += QStringLiteral("\nLeft out, having no fixed factor to the units of the tables: ") +
                notCompared.join(QStringLiteral("; ")) + QLatin1Char('.');
    return note;
}

void DailyIntake::cmdExport_Click() {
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
                             titleLine(title, m_cboPerson->columnText(m_cboPerson->currentIndex(), 1)),
                             QDate::currentDate(), ExportHeader);
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromStdString(error.what()), ReportTitle);
        return;
    }
    ui::message(QStringLiteral("Export completed."), ui::Icon::Information, ReportTitle);
}
