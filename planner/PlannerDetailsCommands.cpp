/*
 * Sends the record buttons' clicks to m_editor and shows the outcomes through perform, and swaps
 * the button sets between browsing and editing.
 */
#include "PlannerDetails.h"

#include "PictureButton.h"

#include "ui/Dialogs.h"

#include <QPushButton>

void PlannerDetails::SetBrowseButtons(bool browse) {
    cmdAdd->setVisible(browse);
    cmdEdit->setVisible(browse);
    cmdUpdate->setVisible(!browse);
    cmdCancel->setVisible(!browse);
    cmdDelete->setVisible(browse);
    cmdClose->setVisible(browse);
    cmdRefresh->setVisible(browse);
    // The navigation buttons stay in sight during an edit but cannot be pressed, so the row cannot
    // change under it.
    cmdNext->setEnabled(browse);
    cmdFirst->setEnabled(browse);
    cmdLast->setEnabled(browse);
    cmdPrevious->setEnabled(browse);
}

void PlannerDetails::cmdAdd_Click() {
    perform(m_editor.add());
}

void PlannerDetails::cmdEdit_Click() {
    perform(m_editor.edit());
}

void PlannerDetails::cmdUpdate_Click() {
    perform(m_editor.update());
}

void PlannerDetails::cmdCancel_Click() {
    perform(m_editor.cancel());
}

void PlannerDetails::cmdDelete_Click() {
    ui::beep();
    const ui::Answer answer = ui::message(tr("Are you sure?"), ui::Icon::Exclamation, tr("Delete Record"),
                                          ui::Buttons::YesNo, ui::Answer::No);
    if (answer != ui::Answer::Yes) {
        ui::beep();
        ui::message(tr("Record not deleted."), ui::Icon::Information, tr("Delete Cancelled"));
        return;
    }
    const planner::ItemEditor::Outcome deleted = m_editor.deleteCurrent();
    perform(deleted);
    // perform has already reported the failure, so the success box and showAfterDelete are left
    // out.
    if (deleted.failed())
        return;
    ui::beep();
    ui::message(tr("Record deleted!"), ui::Icon::Information, tr("Delete Record"));
    // The display moves on from the deleted row in a second step, after the box.
    perform(m_editor.showAfterDelete());
}
