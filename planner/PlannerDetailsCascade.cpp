#include "PlannerDetails.h"

#include "ui/DataCombo.h"

#include <QLineEdit>

using planner::ItemEditor;

// The pick handlers run for the user's picks only, never for the program's own list
// loads and selections.

void PlannerDetails::fpComboADO1_Click() {
    perform(m_editor.pick(ItemEditor::Category, fpComboADO1->currentIndex()));
}

void PlannerDetails::fpComboADO2_Click() {
    perform(m_editor.pick(ItemEditor::Item, fpComboADO2->currentIndex()));
}

void PlannerDetails::fpComboADO3_Click() {
    perform(m_editor.pick(ItemEditor::Portion, fpComboADO3->currentIndex()));
}

// The amount box is bound: what it holds, typed or shown, is the row's amount.
void PlannerDetails::txtFields_Change() {
    m_editor.typeAmount(txtFields[3]->text());
}
