/*
 * Shows a person's nutrient totals against reference values, for the whole planner list or for a
 * range of days. Form_Load fills the person list, the note, the energy split and the kept inputs
 * in that order, and ShowPerson then loads the rows. Later changes come back to ShowPerson: a
 * picked person directly, and an age, height, weight, target, activity or stage through
 * KeepEnergyInput, which stores it and rereads m_inputs. One data control, Adodc1, serves the
 * successive queries, so whatever is needed from one result must be taken before the next is
 * loaded.
 */
#include "DailyIntake.h"

#include "EnergySplit.h"
#include "ExportPrompts.h"
#include "IntakeBars.h"
#include "NutrientByDay.h"

#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/KeptSize.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The exported file's title line stays in the program's English, as every exported text.
const QString ExportCaption = QStringLiteral("Daily Intake");

// The grid's column of the percentages, which draws them as bars.
int percentColumn() {
    // Finding the column by its field keeps the bars in place when the column list is reordered.
    // Without such a field the result would be the number of columns, which is no column at all.
    const data::Columns columns = data::queries::dailyIntakeColumns();
    return static_cast<int>(
        std::find_if(columns.begin(), columns.end(),
                     [](const data::Column& column) { return column.field == "Percent"; }) -
        columns.begin());
}

// The answer "Week 1" gives "Week 1 Daily Intake for ..." with the person's name at the end; an
// empty answer gives "Daily Intake for ...".
QString titleLine(const QString& answer, const QString& person) {
    const QString title = answer.isEmpty() ? ExportCaption : answer + QStringLiteral(" Daily Intake");
    return title + QStringLiteral(" for ") + person;
}

} // namespace

// Builds the window without loading any data. Whether a range was given decides here if the range
// heading and the By Day button exist at all.
DailyIntake::DailyIntake(QWidget* opener, std::optional<planner::DayRange> range)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection)
    , m_range(std::move(range)) {
    setObjectName(QStringLiteral("DailyIntake"));
    ui::setUpWindow(this, tr("Daily Intake"), 10200, 9660, ui::Border::Sizable);
    setFont(ui::uiFont(8.25));

    Title = new QLabel(windowTitle(), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(ui::uiFont(12, true));
    cmdExport = new QPushButton(tr("&Export"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setFont(ui::uiFont(8.25, true));
    connect(cmdExport, &QPushButton::clicked, this, &DailyIntake::cmdExport_Click);

    lblPerson = new QLabel(tr("&Person:"), this);
    lblPerson->setObjectName(QStringLiteral("lblPerson"));
    cboPerson = new ui::DataCombo(QStringLiteral("LS_C"), QStringLiteral("Name"), this);
    cboPerson->setObjectName(QStringLiteral("cboPerson"));
    lblPerson->setBuddy(cboPerson);
    connect(cboPerson, &ui::DataCombo::picked, this, &DailyIntake::cboPerson_Click);

    lblStage = new QLabel(QStringLiteral("&Stage:"), this);
    lblStage->setObjectName(QStringLiteral("lblStage"));
    cboStage = new QComboBox(this);
    cboStage->setObjectName(QStringLiteral("cboStage"));
    lblStage->setBuddy(cboStage);
    // activated comes only when the user chooses an entry. ShowStages and ShowEnergyInputs can
    // therefore set the index from code without storing it back.
    connect(cboStage, &QComboBox::activated, this, &DailyIntake::cboStage_Click);

    // What the energy requirement is reckoned from, each kept as soon as it is entered.
    const auto numberField = [this](const QString& caption, const QString& name, QLabel*& label) {
        // The label comes in as a reference to the member pointer, so this assignment fills lblAge
        // and its fellows while the field itself is returned.
        label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("lbl") + name);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("txt") + name);
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000,0")) + 12);
        label->setBuddy(field);
        return field;
    };
    txtAge = numberField(tr("A&ge:"), QStringLiteral("Age"), lblAge);
    txtHeight = numberField(tr("&Height (cm):"), QStringLiteral("Height"), lblHeight);
    txtWeight = numberField(tr("&Weight (kg):"), QStringLiteral("Weight"), lblWeight);
    txtTarget = numberField(tr("or &target (kcal):"), QStringLiteral("Target"), lblTarget);
    // editingFinished comes on Enter and when the focus leaves, and so even when nothing was
    // typed; txtEnergy_Change sorts that case out. The input's name passed here must be one it
    // compares with, because it picks the kept value by it.
    connect(txtAge, &QLineEdit::editingFinished, this, [this] {
        txtEnergy_Change(txtAge, "age", 19, 120, tr("The age must be a number of years from 19 to 120."));
    });
    connect(txtHeight, &QLineEdit::editingFinished, this, [this] {
        txtEnergy_Change(txtHeight, "height", 50, 250,
                         tr("The height must be a number of centimetres from 50 to 250."));
    });
    connect(txtWeight, &QLineEdit::editingFinished, this, [this] {
        txtEnergy_Change(txtWeight, "weight", 20, 400,
                         tr("The weight must be a number of kilograms from 20 to 400."));
    });
    connect(txtTarget, &QLineEdit::editingFinished, this, [this] {
        txtEnergy_Change(txtTarget, "target", 500, 10000,
                         tr("The target must be a number of kcal from 500 to 10000."));
    });
    lblEnergy = new QLabel(this);
    lblEnergy->setObjectName(QStringLiteral("lblEnergy"));
    lblActivity = new QLabel(tr("A&ctivity:"), this);
    lblActivity->setObjectName(QStringLiteral("lblActivity"));
    cboActivity = new QComboBox(this);
    cboActivity->setObjectName(QStringLiteral("cboActivity"));
    // The position in this list is the stored level: the blank entry 0 means none, 1 is sedentary
    // and 4 very active. Reordering the entries would change what a kept level means.
    cboActivity->addItems({QString(), tr("Sedentary"), tr("Low active"), tr("Active"), tr("Very active")});
    lblActivity->setBuddy(cboActivity);
    connect(cboActivity, &QComboBox::activated, this, &DailyIntake::cboActivity_Click);

    DataGrid1 = new ui::DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setAccessibleName(tr("Daily intake"));
    // Totals for a person to read: the export keeps the exact values.
    DataGrid1->setReadableNumbers(true);
    // Values and units take what they need; the names and the bars share the rest.
    DataGrid1->setColumns(data::queries::dailyIntakeColumns(), {{"Nutrient", 2700}, {"Percent", 1950}});
    // The delegate's column comes from the same column list the grid was just given, so the two
    // agree.
    DataGrid1->setItemDelegate(new IntakeBars(Adodc1, percentColumn(), DataGrid1));

    lblSplit = new QLabel(tr("Energy split"), this);
    lblSplit->setObjectName(QStringLiteral("lblSplit"));
    lblSplit->setFont(ui::uiFont(8.25, true));
    splitView = new planner::EnergySplitView(this);
    splitView->setObjectName(QStringLiteral("EnergySplit"));
    splitView->setAccessibleName(lblSplit->text());

    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The heading and Export on one line, the person under them; the grid takes the room
    // the note below it leaves.
    auto* heading = new QHBoxLayout;
    heading->addWidget(Title);
    heading->addStretch();
    // cmdByDay_Click uses m_range without a check, which holds because its button is made only
    // when there is a range.
    if (m_range) {
        cmdByDay = new QPushButton(tr("By &Day..."), this);
        cmdByDay->setObjectName(QStringLiteral("cmdByDay"));
        cmdByDay->setFont(ui::uiFont(8.25, true));
        connect(cmdByDay, &QPushButton::clicked, this, &DailyIntake::cmdByDay_Click);
        heading->addWidget(cmdByDay);
    }
    heading->addWidget(cmdExport);
    auto* person = new QHBoxLayout;
    person->addWidget(lblPerson);
    person->addWidget(cboPerson);
    person->addWidget(lblStage);
    person->addWidget(cboStage);
    person->addStretch();
    auto* energy = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lblAge, txtAge, lblHeight, txtHeight, lblWeight, txtWeight,
                                         lblActivity, cboActivity, lblTarget, txtTarget})
        energy->addWidget(widget);
    energy->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    if (m_range) {
        auto* lblRange = new QLabel(this);
        lblRange->setObjectName(QStringLiteral("lblRange"));
        planner::showRangeHeading(lblRange, *m_range);
        layout->addWidget(lblRange);
    }
    layout->addLayout(person);
    layout->addLayout(energy);
    layout->addWidget(lblEnergy);
    layout->addWidget(DataGrid1, 1);
    layout->addWidget(lblSplit);
    layout->addWidget(splitView);
    layout->addWidget(lblNote);

    setTabOrder(cboPerson, cboStage);
    setTabOrder(cboStage, txtAge);
    setTabOrder(txtAge, txtHeight);
    setTabOrder(txtHeight, txtWeight);
    setTabOrder(txtWeight, cboActivity);
    setTabOrder(cboActivity, txtTarget);
    setTabOrder(txtTarget, DataGrid1);
    setTabOrder(DataGrid1, cmdExport);
    ui::keepSize(this);
}

void DailyIntake::Form_Load() {
    // One data control runs the person list, the note and then the rows in turn, so the
    // window opens a single connection, as a plain table window does. The list's rows stay
    // in the combo.
    Adodc1.setRecordSource(data::queries::lifeStages());
    Adodc1.refresh();
    // The combo borrows the data control just long enough to read the list. It is detached before
    // the control moves on to other queries, whose rows are not persons.
    cboPerson->setListSource(&Adodc1);
    cboPerson->refresh();
    cboPerson->setListSource(nullptr);
    // The person kept from the last time, or the first group when none is kept or the kept
    // one is no longer listed.
    const data::RecordSet& persons = Adodc1.recordset();
    // Row 0 stands unless a row is marked as kept; if several were marked, the last would win.
    int kept = 0;
    for (int row = 0; row < persons.recordCount(); ++row)
        if (persons.valueAt(row, persons.fieldIndex("Kept")).toInteger() == 1)
            kept = row;
    cboPerson->selectEntry(kept);

    Adodc1.setRecordSource(planner::overRange(data::queries::dailyIntakeNotes(), m_range));
    Adodc1.refresh();
    // The note is built now because ShowPerson below replaces these rows in the same data control.
    lblNote->setText(NoteText(Adodc1.recordset()));
    splitView->setSplit(
        planner::plannerEnergySplit(*data::sharedConnection(data::settings::ListConnection), m_range));

    // The inputs have to be read before ShowPerson, whose stage list picks its entry from
    // m_inputs.
    m_inputs = planner::keptEnergyInputs(*data::sharedConnection(data::settings::ListConnection));
    ShowEnergyInputs();
    ShowPerson(CurrentPerson());
    // The grid is bound last, when Adodc1 holds the intake rows and no longer the persons or the
    // notes.
    DataGrid1->setDataSource(&Adodc1);
    disableOpener();
}

void DailyIntake::Form_Unload() {
    enableOpener();
}

// Joins the missing inputs into one phrase: three of them become "a, b and c", two become "a and
// b", and a single one stands alone because the part before it is empty.
QString DailyIntake::EnergyPrompt(const QStringList& needs) {
    if (needs.isEmpty())
        return {}; // the energy row has its reference, and the label is hidden
    QStringList words;
    // The needs arrive as source texts and are translated in the context they were marked with,
    // not in this window's own.
    for (const QString& need : needs)
        words << QCoreApplication::translate("planner::EnergyRequirement", need.toLatin1().constData());
    QString list = words.mid(0, words.size() - 1).join(QStringLiteral(", "));
    if (words.size() > 1)
        list += tr(" and ");
    list += words.back();
    return tr("For the energy row, enter %1, or a target.").arg(list);
}

// Column 0 of the combo holds the person's code as text. A text that is no number becomes 0.
data::Value DailyIntake::CurrentPerson() const {
    return data::Value(
        static_cast<std::int64_t>(cboPerson->columnText(cboPerson->currentIndex(), 0).toLongLong()));
}

// Brings the stages, the energy prompt and the grid into line with one person. It reads m_inputs
// and the kept energy values, so both must be up to date before the call; a failure is left to the
// caller to report.
void DailyIntake::ShowPerson(const data::Value& person) {
    ShowStages(person);
    data::Connection& connection = *data::sharedConnection(data::settings::ListConnection);
    const planner::EnergyReference reference = planner::keptEnergyReference(connection, person);
    lblEnergy->setText(EnergyPrompt(reference.needs));
    // The prompt shows only while no energy reference could be reckoned.
    lblEnergy->setVisible(!reference.kcal);
    Adodc1.setRecordSource(planner::overRange(
        planner::dailyIntakeWithEnergy(connection, person, planner::EnergyRowFor::Window), m_range));
    // The data control has to run the new query first, as the grid draws from its rows.
    Adodc1.refresh();
    DataGrid1->refresh();
}

void DailyIntake::StorePerson(const data::Value& person) {
    data::prepare(*data::sharedConnection(data::settings::ListConnection),
                  data::queries::keepLifeStage(person))
        .step();
}

void DailyIntake::cboPerson_Click() {
    ui::reportFailures(windowTitle(), [&] {
        const data::Value person = CurrentPerson();
        // Shown before stored: if loading this person's rows throws, the choice is not kept for
        // the next time.
        ShowPerson(person);
        StorePerson(person);
    });
}

// The stages of pregnancy or lactation for such a person, the kept one chosen; none shown
// for anyone else.
void DailyIntake::ShowStages(const data::Value& person) {
    const planner::LifeStageKind kind = planner::lifeStageKind(person);
    QStringList stages;
    if (kind == planner::LifeStageKind::Pregnancy)
        stages = {QStringLiteral("1st trimester"), QStringLiteral("2nd trimester"),
                  QStringLiteral("3rd trimester")};
    else if (kind == planner::LifeStageKind::Lactation)
        stages = {QStringLiteral("0-6 months after birth"), QStringLiteral("7-12 months after birth")};
    cboStage->clear();
    // The blank first entry makes an entry's index equal to the stored stage, with 0 for none
    // chosen.
    if (!stages.isEmpty())
        cboStage->addItems(QStringList{QString()} + stages);
    const int kept = m_inputs.stage.value_or(0);
    // A kept stage may not fit the person now shown. Stage 3, kept for a pregnancy, is beyond the
    // two stages of lactation, so the blank entry is chosen instead.
    cboStage->setCurrentIndex(kept >= 1 && kept <= stages.size() ? kept : 0);
    lblStage->setVisible(!stages.isEmpty());
    cboStage->setVisible(!stages.isEmpty());
}

// Writes m_inputs back into the fields, which also undoes an entry that was refused or could not
// be stored. setText does not raise editingFinished, so this starts no new round of storing.
void DailyIntake::ShowEnergyInputs() {
    const auto text = [](std::optional<double> value) {
        return value ? ui::valueText(data::Value(*value)) : QString();
    };
    txtAge->setText(text(m_inputs.age));
    txtHeight->setText(text(m_inputs.height));
    txtWeight->setText(text(m_inputs.weight));
    txtTarget->setText(text(m_inputs.target));
    cboActivity->setCurrentIndex(m_inputs.activity ? static_cast<int>(*m_inputs.activity) : 0);
}

// Stores one input, or clears it when there is no value, and then brings the window up to date.
void DailyIntake::KeepEnergyInput(const std::string& input, std::optional<double> value) {
    const bool kept = ui::reportFailures(windowTitle(), [&] {
        data::Connection& connection = *data::sharedConnection(data::settings::ListConnection);
        planner::keepEnergyInput(connection, input, value);
        // Reread rather than changed in place, so m_inputs holds what the connection really keeps.
        m_inputs = planner::keptEnergyInputs(connection);
    });
    // Runs after a failure too: m_inputs is then still the old state, and the field returns to it.
    ShowEnergyInputs();
    // The rows are worked out again only after a successful store. This second guard reports a
    // failed reload by itself, with the input already kept.
    if (kept)
        ui::reportFailures(windowTitle(), [&] { ShowPerson(CurrentPerson()); });
}

void DailyIntake::txtEnergy_Change(QLineEdit* field, const std::string& input, double least, double most,
                                   const QString& refusal) {
    const QString text = field->text().trimmed();
    std::optional<double> value;
    // An emptied field is a valid entry: value stays empty and the kept input is cleared.
    if (!text.isEmpty()) {
        value = ui::numberFromUser(text);
        // Both limits are allowed values: an age of 19 passes and 18 is refused.
        if (!value || *value < least || *value > most) {
            ui::beep();
            ui::message(refusal, ui::Icon::Exclamation, windowTitle());
            ShowEnergyInputs();
            return;
        }
    }
    // The last branch takes every name that is not age, height or weight to be the target, so a
    // further input needs a branch of its own.
    const std::optional<double> kept = input == "age"      ? m_inputs.age
                                       : input == "height" ? m_inputs.height
                                       : input == "weight" ? m_inputs.weight
                                                           : m_inputs.target;
    // Two empty values compare equal as well, so merely passing through a blank field neither
    // writes nor reloads anything.
    if (value == kept)
        return;
    KeepEnergyInput(input, value);
}

void DailyIntake::cboActivity_Click() {
    const int level = cboActivity->currentIndex();
    // The blank entry clears the level; choosing "Active", at index 3, stores 3.
    KeepEnergyInput("activity", level > 0 ? std::optional<double>(level) : std::nullopt);
}

void DailyIntake::cboStage_Click() {
    const int stage = cboStage->currentIndex();
    // As with the activity, index 0 clears the stage and "2nd trimester" stores 2.
    KeepEnergyInput("stage", stage > 0 ? std::optional<double>(stage) : std::nullopt);
}

// Builds the note under the grid from rows of nutrient, amount, factor and converted amount. A row
// of 10, 0.5 and 5 reads "(10 × 0.5 = 5)" after the nutrient's name; a row without a factor goes
// into the list of those left out.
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
    QString note = tr("Reference: the RDA, or the AI where no RDA is set, of the Dietary Reference "
                      "Intakes (US National Academies); UL: the tolerable upper intake level. "
                      "Totals above the UL are marked.");
    // Each of the two lists gets its own line, and an empty one adds no line.
    if (!converted.isEmpty())
        note += QLatin1Char('\n') +
                tr("Converted to the units of the tables: %1.").arg(converted.join(QStringLiteral("; ")));
    if (!notCompared.isEmpty())
        note += QLatin1Char('\n') + tr("Left out, having no fixed factor to the units of the tables: %1.")
                                        .arg(notCompared.join(QStringLiteral("; ")));
    return note;
}

// The nutrient of the selected row over the days of the range.
void DailyIntake::cmdByDay_Click() {
    const data::RecordSet& rows = Adodc1.recordset();
    const int row = DataGrid1->currentIndex().row();
    // With no row selected the index is -1, and the window by day opens with an empty nutrient
    // name.
    const QString nutrient =
        row >= 0 && row < rows.recordCount()
            ? QString::fromStdString(rows.valueAt(row, rows.fieldIndex("Nutrient")).toText())
            : QString();
    ui::reportFailures(windowTitle(),
                       [&] { ui::Window::open<NutrientByDay>(this, *m_range, CurrentPerson(), nutrient); });
}

void DailyIntake::cmdExport_Click() {
    planner::exportWithPrompts(
        Adodc1, data::queries::dailyIntakeColumns(), tr("Export Daily Intake"),
        [this](const QString& answer) {
            // The title is put together once the answer is known, with the person's name from the
            // combo's column 1; column 0 is the code.
            return titleLine(answer, cboPerson->columnText(cboPerson->currentIndex(), 1));
        },
        m_range);
}
