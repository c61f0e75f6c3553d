#include "PlannerDetails.h"

#include "PlannerDetailsQueries.h"

#include "data/Error.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/DataCombo.h"
#include "ui/Dialogs.h"
#include "ui/Pointer.h"
#include "ui/ValueText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {

// The field each of txtFields(0) to (3) is bound to.
const std::array<const char*, 4> BoundFields{"FD_GRP_C", "FD_C", "CONV_C", "Amount"};
constexpr std::size_t FactorBox = 2;
constexpr std::size_t AmountBox = 3;

} // namespace

// Load and unload

void PlannerDetails::Form_Load() {
    m_connection = data::sharedConnection(data::settings::PlannerConnection);
    const data::TableColumns items = data::queries::plannerItems();
    adoPrimaryRS.emplace(data::RecordSet::onTable(*m_connection, items.table, items.columns));
    adoPrimaryRS->setMoveListener([this] {
        showBoundFields();
        adoPrimaryRS_MoveComplete();
    });
    // Opening stands on the first row, which is a move like any other.
    showBoundFields();
    adoPrimaryRS_MoveComplete();
    // The list sources open with the window on their first record sources.
    relist(Adodc1, fpComboADO1);
    Adodc2.refresh();
    Adodc3.refresh();

    IsAdding = false;
    IsEditing = false;
    SavedBookmark = 0;
    SavedGroupCode.clear();
    SavedItemCode.clear();
    SavedFactor.clear();

    disableOpener();
    if (adoPrimaryRS->recordCount() != 0) {
        Show_Record_Data();
    } else {
        ClearAll();
        lblLabels[0]->setEnabled(false);
        fpComboADO1->setEnabled(false);
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdRefresh->setEnabled(false);
        cmdUpdate->setEnabled(false);
    }
}

void PlannerDetails::Form_Unload() {
    ui::showDefaultPointer();
    enableOpener();
}

// Keyboard

bool PlannerDetails::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        m_previewedKey = nullptr;
    } else if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool passedOn = event == m_previewedKey && m_previewedAt && widget && widget != m_previewedAt &&
                              widget->isAncestorOf(m_previewedAt);
        if (!passedOn) {
            m_previewedKey = event;
            m_previewedAt = widget;
            const auto* key = static_cast<QKeyEvent*>(event);
            Form_KeyDown(key->key(), key->modifiers());
        }
    }
    return false; // the control still gets the key
}

void PlannerDetails::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (IsAdding || IsEditing)
        return;
    const bool ctrlAlone =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Escape:
        cmdClose_Click();
        break;
    case Qt::Key_End:
        cmdLast_Click();
        break;
    case Qt::Key_Home:
        cmdFirst_Click();
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (ctrlAlone)
            cmdFirst_Click();
        else
            cmdPrevious_Click();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (ctrlAlone)
            cmdLast_Click();
        else
            cmdNext_Click();
        break;
    default:
        break;
    }
}

// Record display

data::RecordSet& PlannerDetails::records() {
    return *adoPrimaryRS;
}

void PlannerDetails::adoPrimaryRS_MoveComplete() {
    const data::RecordSet& set = *adoPrimaryRS;
    const int count = set.recordCount();
    if (count == 0)
        lblStatus->setText(QStringLiteral("There are no records available."));
    else
        lblStatus->setText(
            QStringLiteral("Record: %1 of a total of %2 records.").arg(set.absolutePosition()).arg(count));
}

// The boxes are bound to the record set: they show the current row, or nothing when there
// is none; a new row starts empty. The codes and the factor keep the text form that goes
// into the queries; the amount is shown as the user reads and types numbers.
void PlannerDetails::showBoundFields() {
    const data::RecordSet& set = *adoPrimaryRS;
    const bool onRow = set.isAdding() || (!set.bof() && !set.eof());
    for (std::size_t i = 0; i < txtFields.size(); ++i) {
        QString text;
        if (onRow)
            text = i == AmountBox ? ui::valueText(set.field(BoundFields[i]))
                                  : QString::fromStdString(set.field(BoundFields[i]).toText());
        txtFields[i]->setText(text);
    }
}

// Saving takes each box's value as its field's value. The codes go as their texts, the
// store decides whether they are values of the field's type; the factor is read back
// exactly as the lists wrote it. An amount that is not a number in the user's own form is
// refused here, before anything reaches the row. An amount left as shown keeps its stored
// value, all of its digits, not only the fifteen the box shows.
void PlannerDetails::storeBoundFields() {
    data::RecordSet& set = *adoPrimaryRS;
    const QString amountText = txtFields[AmountBox]->text();
    data::Value amount = set.field(BoundFields[AmountBox]);
    if (amount.isNull() || amountText != ui::valueText(amount)) {
        const std::optional<double> typed = ui::numberFromUser(amountText);
        if (!typed)
            throw data::Error("The amount \"" + amountText.toStdString() + "\" is not a valid number.");
        amount = data::Value(*typed);
    }
    const std::string factorText = txtFields[FactorBox]->text().toStdString();
    const std::optional<double> factor = data::parseNumber(factorText);
    for (std::size_t i = 0; i < FactorBox; ++i)
        set.setField(BoundFields[i], data::Value(txtFields[i]->text().toStdString()));
    set.setField(BoundFields[FactorBox], factor ? data::Value(*factor) : data::Value(factorText));
    set.setField(BoundFields[AmountBox], amount);
}

void PlannerDetails::relist(data::DataControl& source, ui::DataCombo* combo) {
    source.refresh();
    if (combo->listSource() == &source)
        combo->refresh();
}

void PlannerDetails::Show_Record_Data() {
    for (QLabel* label : lblLabels)
        label->setEnabled(true);
    fpComboADO1->setEnabled(true);
    fpComboADO2->setEnabled(true);
    fpComboADO3->setEnabled(true);
    txtFields[3]->setEnabled(true);

    const std::string group = planner::codeInQuery(txtFields[0]->text().toStdString());
    const std::string item = planner::codeInQuery(txtFields[1]->text().toStdString());
    const std::string factor = planner::codeInQuery(txtFields[2]->text().toStdString());
    // Each list holds only the stored entry (two measures of one factor both show), and
    // the combo shows the entry its list holds. Without a row there is no code to look up,
    // which is a failure of the move that led here.
    if (group.empty())
        throw data::Error("No food group code to show: there is no current record.");
    Adodc1.setRecordSource(data::queries::foodGroup(group));
    relist(Adodc1, fpComboADO1);
    fpComboADO1->selectEntry(0);

    if (item.empty())
        throw data::Error("No food code to show: there is no current record.");
    Adodc2.setRecordSource(data::queries::foodOfGroup(group, item));
    Adodc2.refresh();
    fpComboADO2->setListSource(&Adodc2);
    fpComboADO2->refresh();
    fpComboADO2->selectEntry(0);

    Adodc3.setRecordSource(data::queries::portionOfFood(item, factor));
    Adodc3.refresh();
    fpComboADO3->setListSource(&Adodc3);
    fpComboADO3->refresh();
    fpComboADO3->selectEntry(0);

    for (QLabel* check : lblCheck)
        check->setText(QStringLiteral("Selected"));
}

void PlannerDetails::ClearAll() {
    for (QLineEdit* box : txtFields)
        box->setText(QString());
    lblLabels[1]->setEnabled(false);
    lblLabels[2]->setEnabled(false);
    lblLabels[3]->setEnabled(false);
    fpComboADO2->setEnabled(false);
    fpComboADO3->setEnabled(false);
    txtFields[3]->setEnabled(false);
    for (QLabel* check : lblCheck)
        check->setText(QStringLiteral("Not Selected"));
}

// Navigation

void PlannerDetails::cmdFirst_Click() {
    ui::reportFailures(Title, [&] {
        records().moveFirst();
        Show_Record_Data();
    });
}

void PlannerDetails::cmdLast_Click() {
    ui::reportFailures(Title, [&] {
        records().moveLast();
        Show_Record_Data();
    });
}

void PlannerDetails::cmdNext_Click() {
    ui::reportFailures(Title, [&] {
        data::RecordSet& set = records();
        if (!set.eof())
            set.moveNext();
        if (set.eof() && set.recordCount() > 0) {
            ui::beep();
            set.moveLast();
        }
        Show_Record_Data();
    });
}

void PlannerDetails::cmdPrevious_Click() {
    ui::reportFailures(Title, [&] {
        data::RecordSet& set = records();
        if (!set.bof())
            set.movePrevious();
        if (set.bof() && set.recordCount() > 0) {
            ui::beep();
            set.moveFirst();
        }
        Show_Record_Data();
    });
}

void PlannerDetails::cmdRefresh_Click() {
    ui::reportFailures(Title, [&] {
        records().requery();
        Show_Record_Data();
    });
}

void PlannerDetails::cmdClose_Click() {
    close();
}
