#include "PlannerDialog.h"

#include "ui/Layout.h"

PlannerDialog::PlannerDialog(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("PlannerDialog"));
    ui::setUpWindow(this, QStringLiteral("PlannerDialog"), 4680, 3195, ui::Border::FixedDialog);
}

void PlannerDialog::Form_Load() {
    disableOpener();
}

void PlannerDialog::Form_Unload() {
    enableOpener();
}
