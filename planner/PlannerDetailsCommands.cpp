#include "PlannerDetails.h"

#include "PictureButton.h"

#include "ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void PlannerDetails::SetBrowseButtons(bool browse) {
    cmdAdd->setVisible(browse);
    cmdEdit->setVisible(browse);
    cmdUpdate->setVisible(!browse);
    cmdCancel->setVisible(!browse);
    cmdDelete->setVisible(browse);
    cmdClose->setVisible(browse);
    cmdRefresh->setVisible(browse);
    cmdNext->setEnabled(browse);
    cmdFirst->setEnabled(browse);
    cmdLast->setEnabled(browse);
    cmdPrevious->setEnabled(browse);
}

void PlannerDetails::cmdAdd_Click() {
    ui::reportFailures(Title, [&] {
        data::RecordSet& set = records();
        if (!(set.bof() && set.eof()))
            SavedBookmark = set.bookmark();
        set.addNew();
        lblStatus->setText(QStringLiteral("Add record"));
        IsAdding = true;
        SetBrowseButtons(false);
        Prepare_Add_Lists();
    });
}

void PlannerDetails::cmdEdit_Click() {
    ui::reportFailures(Title, [&] {
        lblStatus->setText(QStringLiteral("Edit record"));
        IsEditing = true;
        SetBrowseButtons(false);
        Prepare_Edit_Lists();
        SavedGroupCode = txtFields[0]->text();
        SavedItemCode = txtFields[1]->text();
        SavedFactor = txtFields[2]->text();
    });
}

void PlannerDetails::cmdUpdate_Click() {
    for (QLineEdit* box : txtFields)
        if (box->text().isEmpty()) {
            ui::beep();
            ui::message(QStringLiteral("Record is incomplete. Make sure all items have been selected and the "
                                       "amount filled in."),
                        ui::Icon::Exclamation, Title);
            return;
        }
    ui::reportFailures(Title, [&] {
        data::RecordSet& set = records();
        storeBoundFields();
        set.update();
        if (IsAdding)
            set.moveLast();
        Show_Record_Data();
        IsEditing = false;
        IsAdding = false;
        SetBrowseButtons(true);
        // Away and back: the boxes read the row as stored, and the status line ends on its
        // position, so the success text never stays.
        set.moveNext();
        lblStatus->setText(QStringLiteral("Record Successfully Updated."));
        set.movePrevious();
        if (set.recordCount() != 0) {
            cmdEdit->setEnabled(true);
            cmdDelete->setEnabled(true);
        }
    });
}

void PlannerDetails::cmdCancel_Click() {
    data::RecordSet& set = records();
    const auto returnToSavedRow = [&] {
        if (SavedBookmark > 0)
            set.setBookmark(SavedBookmark);
        else
            set.moveFirst();
    };
    // The boxes are bound: dropping the pending row shows the current row's values again.
    const auto dropPendingRow = [&] {
        set.cancelUpdate();
        showBoundFields();
    };
    // Cancel goes on whatever fails: it must always bring the window back to browsing.
    if (IsEditing) {
        ui::skipFailures([&] {
            txtFields[0]->setText(SavedGroupCode);
            txtFields[1]->setText(SavedItemCode);
            txtFields[2]->setText(SavedFactor);
        });
        ui::skipFailures([&] { SetBrowseButtons(true); });
        IsEditing = false;
        IsAdding = false;
        ui::skipFailures(dropPendingRow);
        ui::skipFailures(returnToSavedRow);
        ui::skipFailures([&] { Show_Record_Data(); });
    } else {
        ui::skipFailures([&] { SetBrowseButtons(true); });
        IsEditing = false;
        IsAdding = false;
        ui::skipFailures(dropPendingRow);
        ui::skipFailures(returnToSavedRow);
        ui::skipFailures([&] {
            if (set.recordCount() != 0) {
                cmdEdit->setEnabled(true);
                Show_Record_Data();
            }
        });
    }
}

void PlannerDetails::cmdDelete_Click() {
    ui::beep();
    const ui::Answer answer =
        ui::message(QStringLiteral("Are you sure?"), ui::Icon::Exclamation, QStringLiteral("Delete Record"),
                    ui::Buttons::YesNo, ui::Answer::No);
    if (answer != ui::Answer::Yes) {
        ui::beep();
        ui::message(QStringLiteral("Record not deleted."), ui::Icon::Information,
                    QStringLiteral("Delete Cancelled"));
        return;
    }
    ui::reportFailures(Title, [&] {
        data::RecordSet& set = records();
        set.deleteCurrent();
        ui::beep();
        ui::message(QStringLiteral("Record deleted!"), ui::Icon::Information,
                    QStringLiteral("Delete Record"));
        if (set.recordCount() != 0) {
            set.moveNext();
            if (set.eof())
                set.moveLast();
            Show_Record_Data();
        } else {
            close();
        }
    });
}
