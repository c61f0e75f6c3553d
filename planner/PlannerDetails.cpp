/*
 * Carries keys and clicks to m_editor and its answers back to the widgets. A navigation command
 * returns an Outcome, perform hands its change flags to showEditor, and showEditor rewrites just
 * the widgets those flags name, reading the values from m_editor. Keys arrive through eventFilter,
 * which passes each press once to Form_KeyDown, and that calls the same handlers as the buttons.
 * Form_Load must open the editor before anything is shown, and Form_Unload gives back the opener
 * that Form_Load disabled.
 */
#include "PlannerDetails.h"

#include "AddFood.h"
#include "PictureButton.h"
#include "PortionAmount.h"

#include "ui/DataCombo.h"
#include "ui/Dialogs.h"
#include "ui/Pointer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using planner::ItemEditor;

// Load and unload

void PlannerDetails::Form_Load() {
    m_editor.open();
    disableOpener();
    // No command has run yet to say what changed, so every part is filled from the editor.
    showEditor(ItemEditor::Everything);
}

void PlannerDetails::Form_Unload() {
    ui::showDefaultPointer();
    enableOpener();
}

// Keyboard

bool PlannerDetails::eventFilter(QObject* watched, QEvent* event) {
    // Events are told apart by address only, and a later press may get the same address.
    // Forgetting the old one on release keeps a new press from being taken for a repeat.
    if (event->type() == QEvent::KeyRelease) {
        m_previewedKey = nullptr;
    } else if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A key that cmdAdd leaves unused goes on to picButtons and then to the window. Both are
        // ancestors of cmdAdd, so the same event is skipped there. The same address at the same
        // widget again counts as a new press.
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
    // While a row is being added or changed, no key is a command here, so Escape does not close
    // the window and Home does not leave the row.
    if (m_editor.mode() != ItemEditor::Mode::Browsing)
        return;
    // Modifiers outside the mask, such as the keypad's, do not matter: Ctrl with Home on the
    // keypad still counts, while Ctrl+Shift+N does not.
    const bool ctrlAlone =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    if (key == Qt::Key_N && ctrlAlone) {
        cmdAddFood_Click();
        return;
    }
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

// Display

ui::DataCombo* PlannerDetails::combo(ItemEditor::List list) const {
    return list == ItemEditor::Category ? fpComboADO1 : list == ItemEditor::Item ? fpComboADO2 : fpComboADO3;
}

void PlannerDetails::showEditor(ItemEditor::Changes changes) {
    if (changes & ItemEditor::ModeChanged)
        SetBrowseButtons(m_editor.mode() == ItemEditor::Mode::Browsing);
    if (changes & ItemEditor::Enabled) {
        const ItemEditor::Controls& on = m_editor.controls();
        for (std::size_t i = 0; i < lblLabels.size(); ++i)
            lblLabels[i]->setEnabled(on.captions[i]);
        for (int i = 0; i < ItemEditor::ListCount; ++i)
            combo(ItemEditor::List(i))->setEnabled(on.lists[static_cast<std::size_t>(i)]);
        txtFields[3]->setEnabled(on.amount);
        cmdEdit->setEnabled(on.edit);
        cmdDelete->setEnabled(on.remove);
        cmdRefresh->setEnabled(on.refresh);
        cmdUpdate->setEnabled(on.update);
    }
    if (changes & ItemEditor::Indicators)
        for (int i = 0; i < ItemEditor::ListCount; ++i)
            lblCheck[static_cast<std::size_t>(i)]->setText(
                m_editor.selected(ItemEditor::List(i)) ? tr("Selected") : tr("Not Selected"));
    if (changes & ItemEditor::Status)
        lblStatus->setText(m_editor.status());
    // The hidden boxes mirror the row's codes, as they are bound to its fields.
    if (changes & ItemEditor::Codes)
        for (int i = 0; i < ItemEditor::ListCount; ++i)
            txtFields[static_cast<std::size_t>(i)]->setText(
                QString::fromStdString(m_editor.code(ItemEditor::List(i))));
    // A text that differs from the box's fires textChanged, so it also returns to the editor
    // through txtFields_Change.
    if (changes & ItemEditor::AmountText)
        txtFields[3]->setText(m_editor.amountText());
    for (int i = 0; i < ItemEditor::ListCount; ++i) {
        const auto list = ItemEditor::List(i);
        ui::DataCombo* box = combo(list);
        // The source is set and read before selectEntry below, which needs the new rows to choose
        // from. An unbound list leaves its combo's source alone.
        if ((changes & ItemEditor::listReloaded(list)) && m_editor.isBound(list)) {
            box->setListSource(&m_editor.listSource(list));
            box->refresh();
            if (list == ItemEditor::Portion)
                showPortionWeights();
        }
        if (changes & (ItemEditor::listReloaded(list) | ItemEditor::entryShown(list)))
            box->selectEntry(m_editor.shownEntry(list));
    }
}

// The widgets are brought up to date before any box appears, so the user reads the message over
// the current state. Closing comes last, after the boxes.
void PlannerDetails::perform(const ItemEditor::Outcome& outcome) {
    showEditor(outcome.changes);
    if (outcome.beep)
        ui::beep();
    if (!outcome.refusal.isEmpty()) {
        ui::beep();
        ui::message(outcome.refusal, ui::Icon::Exclamation, title());
    }
    if (outcome.failed())
        ui::showFailure(outcome.failure, title(), outcome.details);
    if (outcome.closes)
        close();
}

// Navigation

void PlannerDetails::cmdFirst_Click() {
    perform(m_editor.moveFirst());
}

void PlannerDetails::cmdLast_Click() {
    perform(m_editor.moveLast());
}

void PlannerDetails::cmdNext_Click() {
    perform(m_editor.moveNext());
}

void PlannerDetails::cmdPrevious_Click() {
    perform(m_editor.movePrevious());
}

void PlannerDetails::cmdRefresh_Click() {
    perform(m_editor.refresh());
}

void PlannerDetails::cmdClose_Click() {
    close();
}

void PlannerDetails::cmdAddFood_Click() {
    ui::reportFailures(title(), [&] {
        auto* addFood = ui::Window::open<AddFood>(this);
        // Its items are rows this editor has not read: it reads the list again when that
        // window closes, and stands on the first row as Refresh does.
        auto added = std::make_shared<bool>(false);
        // Both handlers outlive this call, so they share the flag on the heap. Several foods added
        // in one visit lead to one reread, and none added leads to none.
        connect(addFood, &AddFood::itemAdded, this, [added] { *added = true; });
        connect(addFood, &ui::Window::unloaded, this, [this, added] {
            if (*added)
                perform(m_editor.reread());
        });
    });
}

// The portions keep their names; each one's weight shows as its tooltip.
void PlannerDetails::showPortionWeights() {
    // Column 0 holds the number to show as a weight. A row whose text does not parse gets no
    // tooltip set.
    for (int i = 0; i < fpComboADO3->count(); ++i)
        if (const std::optional<double> factor =
                data::parseNumber(fpComboADO3->columnText(i, 0).toStdString()))
            fpComboADO3->setItemData(i, planner::portionWeight(*factor), Qt::ToolTipRole);
}
