#include "PlannerResults.h"

#include "ui/Layout.h"

PlannerResults::PlannerResults(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("PlannerResults"));
    ui::setUpWindow(this, QStringLiteral("PlannerResults"), 4680, 3195, ui::Border::FixedDialog);
}

void PlannerResults::Form_Load() {
    disableOpener();
}

void PlannerResults::Form_Unload() {
    enableOpener();
}
