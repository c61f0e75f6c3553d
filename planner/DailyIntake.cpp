#include "DailyIntake.h"

#include "EnergySplit.h"
#include "ExportPrompts.h"
#include "IntakeBars.h"

#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/KeptSize.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

const QString Caption = QStringLiteral("Daily Intake");

// The grid's column of the percentages, which draws them as bars.
int percentColumn() {
    const data::Columns columns = data::queries::dailyIntakeColumns();
    return static_cast<int>(
        std::find_if(columns.begin(), columns.end(),
                     [](const data::Column& column) { return column.field == "Percent"; }) -
        columns.begin());
}

QString titleLine(const QString& answer, const QString& person) {
    const QString title = answer.isEmpty() ? Caption : answer + QStringLiteral(" Daily Intake");
    return title + QStringLiteral(" for ") + person;
}

} // namespace

DailyIntake::DailyIntake(QWidget* opener, std::optional<planner::DayRange> range)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection)
    , m_range(std::move(range)) {
    setObjectName(QStringLiteral("DailyIntake"));
    ui::setUpWindow(this, Caption, 10200, 9660, ui::Border::Sizable);
    setFont(ui::uiFont(8.25));

    Title = new QLabel(Caption, this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(ui::uiFont(12, true));
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setFont(ui::uiFont(8.25, true));
    connect(cmdExport, &QPushButton::clicked, this, &DailyIntake::cmdExport_Click);

    lblPerson = new QLabel(QStringLiteral("&Person:"), this);
    lblPerson->setObjectName(QStringLiteral("lblPerson"));
    cboPerson = new ui::DataCombo(QStringLiteral("LS_C"), QStringLiteral("Name"), this);
    cboPerson->setObjectName(QStringLiteral("cboPerson"));
    lblPerson->setBuddy(cboPerson);
    connect(cboPerson, &ui::DataCombo::picked, this, &DailyIntake::cboPerson_Click);

    DataGrid1 = new ui::DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setAccessibleName(QStringLiteral("Daily intake"));
    // Totals for a person to read: the export keeps the exact values.
    DataGrid1->setReadableNumbers(true);
    // Values and units take what they need; the names and the bars share the rest.
    DataGrid1->setColumns(data::queries::dailyIntakeColumns(), {{"Nutrient", 2700}, {"Percent", 1950}});
    DataGrid1->setItemDelegate(new IntakeBars(Adodc1, percentColumn(), DataGrid1));

    lblSplit = new QLabel(QStringLiteral("Energy split"), this);
    lblSplit->setObjectName(QStringLiteral("lblSplit"));
    lblSplit->setFont(ui::uiFont(8.25, true));
    splitView = new planner::EnergySplitView(this);
    splitView->setObjectName(QStringLiteral("EnergySplit"));
    splitView->setAccessibleName(QStringLiteral("Energy split"));

    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The heading and Export on one line, the person under them; the grid takes the room
    // the note below it leaves.
    auto* heading = new QHBoxLayout;
    heading->addWidget(Title);
    heading->addStretch();
    heading->addWidget(cmdExport);
    auto* person = new QHBoxLayout;
    person->addWidget(lblPerson);
    person->addWidget(cboPerson);
    person->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    if (m_range) {
        auto* lblRange = new QLabel(this);
        lblRange->setObjectName(QStringLiteral("lblRange"));
        planner::showRangeHeading(lblRange, *m_range);
        layout->addWidget(lblRange);
    }
    layout->addLayout(person);
    layout->addWidget(DataGrid1, 1);
    layout->addWidget(lblSplit);
    layout->addWidget(splitView);
    layout->addWidget(lblNote);

    setTabOrder(cboPerson, DataGrid1);
    setTabOrder(DataGrid1, cmdExport);
    ui::keepSize(this);
}

void DailyIntake::Form_Load() {
    // One data control runs the person list, the note and then the rows in turn, so the
    // window opens a single connection, as a plain table window does. The list's rows stay
    // in the combo.
    Adodc1.setRecordSource(data::queries::lifeStages());
    Adodc1.refresh();
    cboPerson->setListSource(&Adodc1);
    cboPerson->refresh();
    cboPerson->setListSource(nullptr);
    // The person kept from the last time, or the first group when none is kept or the kept
    // one is no longer listed.
    const data::RecordSet& persons = Adodc1.recordset();
    int kept = 0;
    for (int row = 0; row < persons.recordCount(); ++row)
        if (persons.valueAt(row, persons.fieldIndex("Kept")).toInteger() == 1)
            kept = row;
    cboPerson->selectEntry(kept);

    Adodc1.setRecordSource(planner::overRange(data::queries::dailyIntakeNotes(), m_range));
    Adodc1.refresh();
    lblNote->setText(NoteText(Adodc1.recordset()));
    splitView->setSplit(
        planner::plannerEnergySplit(*data::sharedConnection(data::settings::ListConnection), m_range));

    ShowPerson(CurrentPerson());
    DataGrid1->setDataSource(&Adodc1);
    disableOpener();
}

void DailyIntake::Form_Unload() {
    enableOpener();
}

data::Value DailyIntake::CurrentPerson() const {
    return data::Value(
        static_cast<std::int64_t>(cboPerson->columnText(cboPerson->currentIndex(), 0).toLongLong()));
}

void DailyIntake::ShowPerson(const data::Value& person) {
    Adodc1.setRecordSource(planner::overRange(data::queries::dailyIntake(person), m_range));
    Adodc1.refresh();
    DataGrid1->refresh();
}

void DailyIntake::StorePerson(const data::Value& person) {
    data::prepare(*data::sharedConnection(data::settings::ListConnection),
                  data::queries::keepLifeStage(person))
        .step();
}

void DailyIntake::cboPerson_Click() {
    ui::reportFailures(Caption, [&] {
        const data::Value person = CurrentPerson();
        ShowPerson(person);
        StorePerson(person);
    });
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
    planner::exportWithPrompts(
        Adodc1, data::queries::dailyIntakeColumns(), QStringLiteral("Export Daily Intake"),
        [this](const QString& answer) {
            return titleLine(answer, cboPerson->columnText(cboPerson->currentIndex(), 1));
        },
        m_range);
}
