#include "PlannerDetails.h"

#include "PlannerDetailsQueries.h"

#include "data/Queries.h"
#include "ui/DataCombo.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

std::string boxCode(const QLineEdit* box) {
    return planner::codeInQuery(box->text().toStdString());
}

} // namespace

void PlannerDetails::Prepare_Add_Lists() {
    fpComboADO1->setEnabled(true);
    lblLabels[0]->setEnabled(true);
    // Food group 3 is never offered for a new item.
    Adodc1.setRecordSource(data::queries::foodGroupsForNewItem());
    relist(Adodc1, fpComboADO1);
    // No food group or food has the code 0: both lists start empty.
    Adodc2.setRecordSource(data::queries::noFoods());
    relist(Adodc2, fpComboADO2);
    fpComboADO2->clearDisplay();
    Adodc3.setRecordSource(data::queries::noPortions());
    relist(Adodc3, fpComboADO3);
    fpComboADO3->clearDisplay();
    for (QLabel* check : lblCheck)
        check->setText(QStringLiteral("Not Selected"));
}

void PlannerDetails::Prepare_Edit_Lists() {
    const std::string group = boxCode(txtFields[0]);
    const std::string item = boxCode(txtFields[1]);
    // Every food group, group 3 included, so a stored row of that group can be edited.
    Adodc1.setRecordSource(data::queries::foodGroups());
    relist(Adodc1, fpComboADO1);
    selectStoredCode(fpComboADO1, txtFields[0]->text());
    Adodc2.setRecordSource(data::queries::foodsOfGroup(group));
    relist(Adodc2, fpComboADO2);
    selectStoredCode(fpComboADO2, txtFields[1]->text());
    Adodc3.setRecordSource(data::queries::portionsOfFoodByKey(item));
    relist(Adodc3, fpComboADO3);
    selectStoredCode(fpComboADO3, txtFields[2]->text());
}

void PlannerDetails::selectStoredCode(ui::DataCombo* combo, const QString& code) {
    combo->selectEntry(combo->search(0, code));
}

// The pick handlers run for the user's picks only, never for the program's own list
// loads and selections.

void PlannerDetails::fpComboADO1_Click() {
    ui::reportFailures(Title, [&] {
        if (IsAdding)
            Category_Selected();
        else
            pickWhileNotAdding(fpComboADO1, 0);
    });
}

void PlannerDetails::fpComboADO2_Click() {
    ui::reportFailures(Title, [&] {
        if (IsAdding)
            Item_Selected();
        else
            pickWhileNotAdding(fpComboADO2, 1);
    });
}

void PlannerDetails::fpComboADO3_Click() {
    ui::reportFailures(Title, [&] {
        if (IsAdding)
            Portion_Selected();
        else
            pickWhileNotAdding(fpComboADO3, 2);
    });
}

// Browsing or editing, a pick only replaces its own code: no list is reloaded.
void PlannerDetails::pickWhileNotAdding(ui::DataCombo* combo, int box) {
    txtFields[box]->setText(combo->columnText(combo->currentIndex(), 0));
}

void PlannerDetails::Category_Selected() {
    txtFields[1]->setText(QString());
    txtFields[2]->setText(QString());
    txtFields[3]->setText(QString());
    lblLabels[2]->setEnabled(false);
    fpComboADO3->setEnabled(false);
    lblLabels[3]->setEnabled(false);
    txtFields[3]->setEnabled(false);
    fpComboADO1->setCurrentColumn(0);
    txtFields[0]->setText(fpComboADO1->currentText());
    lblCheck[0]->setText(QStringLiteral("Selected"));
    Adodc2.setRecordSource(data::queries::foodsOfGroup(boxCode(txtFields[0])));
    Adodc2.refresh();
    lblLabels[1]->setEnabled(true);
    fpComboADO2->setEnabled(true);
    fpComboADO2->setListSource(&Adodc2);
    fpComboADO2->refresh();
}

void PlannerDetails::Item_Selected() {
    txtFields[2]->setText(QString());
    txtFields[3]->setText(QString());
    fpComboADO2->setCurrentColumn(0);
    txtFields[1]->setText(fpComboADO2->currentText());
    lblCheck[1]->setText(QStringLiteral("Selected"));
    Adodc3.setRecordSource(data::queries::portionsOfFoodByKey(boxCode(txtFields[1])));
    Adodc3.refresh();
    lblLabels[2]->setEnabled(true);
    fpComboADO3->setEnabled(true);
    fpComboADO3->setListSource(&Adodc3);
    fpComboADO3->refresh();
    if (Adodc3.rowCount() == 0) {
        // A food without measures: there is no portion to pick.
        lblLabels[2]->setEnabled(false);
        fpComboADO3->setEnabled(false);
        lblLabels[3]->setEnabled(true);
        txtFields[3]->setEnabled(true);
    }
}

void PlannerDetails::Portion_Selected() {
    txtFields[3]->setText(QString());
    lblCheck[2]->setText(QStringLiteral("Selected"));
    fpComboADO3->setCurrentColumn(0);
    txtFields[2]->setText(fpComboADO3->currentText());
    lblLabels[3]->setEnabled(true);
    txtFields[3]->setEnabled(true);
    cmdUpdate->setEnabled(true);
}
