#include "Reference.h"

#include "ListBox.h"
#include "Results.h"

#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/DataCombo.h"
#include "ui/DataList.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/Pointer.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                  int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    ui::place(label, left, top, width, height);
    return label;
}

ui::DataCombo* makeCombo(QWidget* parent, const QString& name, const QString& codeField,
                         const QString& nameField, int left, int top, int width, int height) {
    auto* combo = new ui::DataCombo(codeField, nameField, parent);
    combo->setObjectName(name);
    ui::place(combo, left, top, width, height);
    return combo;
}

QLineEdit* makeHiddenText(QWidget* parent, const QString& name, int left, int top) {
    auto* text = new QLineEdit(parent);
    text->setObjectName(name);
    ui::place(text, left, top, 495, 285);
    text->hide();
    return text;
}

} // namespace

Reference::Reference(QWidget* opener)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection, data::queries::savedCategories())
    , Adodc2(data::settings::ListConnection, data::queries::savedItems())
    , Adodc3(data::settings::ListConnection, data::queries::savedAmounts())
    , Adodc4(data::settings::ListConnection, data::queries::savedNutrients()) {
    setObjectName(QStringLiteral("Reference"));
    ui::setUpWindow(this, QStringLiteral("Reference"), 7770, 6345, ui::Border::FixedDialog);
    setFont(ui::uiFont(8.25));

    ComboLabels[0] = makeLabel(this, QStringLiteral("ComboLabels_0"), QStringLiteral("Select Category:"), 120,
                               120, 2775, 255);
    fpComboADO1 = makeCombo(this, QStringLiteral("fpComboADO1"), QStringLiteral("FD_GRP_C"),
                            QStringLiteral("Group"), 120, 360, 4575, 285);
    ComboLabels[1] = makeLabel(this, QStringLiteral("ComboLabels_1"), QStringLiteral("Select Food Item:"),
                               120, 840, 2775, 255);
    fpComboADO2 = makeCombo(this, QStringLiteral("fpComboADO2"), QStringLiteral("FD_C"),
                            QStringLiteral("FD_NM_E"), 120, 1080, 7455, 285);
    ComboLabels[2] = makeLabel(this, QStringLiteral("ComboLabels_2"), QStringLiteral("Select Amount:"), 120,
                               1560, 2775, 255);
    fpComboADO3 = makeCombo(this, QStringLiteral("fpComboADO3"), QStringLiteral("CONV_FAC"),
                            QStringLiteral("Amount"), 120, 1800, 4575, 285);
    Labels[0] = makeLabel(this, QStringLiteral("Labels_0"), QStringLiteral("Amounts"), 120, 2160, 7455, 495);
    Labels[1] = makeLabel(this, QStringLiteral("Labels_1"), QStringLiteral("ListBox"), 120, 2880, 7335, 975);

    fpListADO1 = new ui::DataList(QStringLiteral("NT_C"), QStringLiteral("NT_NM_E"), this);
    fpListADO1->setObjectName(QStringLiteral("fpListADO1"));
    ui::place(fpListADO1, 120, 3960, 6375, 2175);

    cmdButton[1] = new QPushButton(QStringLiteral("Results"), this);
    cmdButton[1]->setObjectName(QStringLiteral("cmdButton_1"));
    ui::place(cmdButton[1], 6720, 4440, 855, 375);
    cmdButton[0] = new QPushButton(QStringLiteral("Clear"), this);
    cmdButton[0]->setObjectName(QStringLiteral("cmdButton_0"));
    ui::place(cmdButton[0], 6720, 5040, 855, 375);

    Text1 = makeHiddenText(this, QStringLiteral("Text1"), 5640, 0);
    Text2 = makeHiddenText(this, QStringLiteral("Text2"), 5640, 720);
    Text3 = makeHiddenText(this, QStringLiteral("Text3"), 5640, 1800);

    ComboLabels[0]->setBuddy(fpComboADO1);
    ComboLabels[1]->setBuddy(fpComboADO2);
    ComboLabels[2]->setBuddy(fpComboADO3);
    Labels[1]->setBuddy(fpListADO1);

    setTabOrder(fpComboADO1, fpComboADO2);
    setTabOrder(fpComboADO2, fpComboADO3);
    setTabOrder(fpComboADO3, cmdButton[1]);
    setTabOrder(cmdButton[1], cmdButton[0]);
    setTabOrder(cmdButton[0], fpListADO1);

    // The design-time bindings; the item and portion combos get theirs from the cascade.
    fpComboADO1->setListSource(&Adodc1);
    fpListADO1->setListSource(&Adodc4);

    connect(fpComboADO1, &ui::DataCombo::picked, this, &Reference::fpComboADO1_Pick);
    connect(fpComboADO2, &ui::DataCombo::picked, this, &Reference::fpComboADO2_Pick);
    connect(fpComboADO3, &ui::DataCombo::picked, this, &Reference::fpComboADO3_Pick);
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { cmdButton_Click(0); });
    connect(cmdButton[1], &QPushButton::clicked, this, [this] { cmdButton_Click(1); });
}

void Reference::Form_Load() {
    try {
        Adodc1.refresh();
        Adodc2.refresh();
        Adodc3.refresh();
        Adodc4.refresh();
    } catch (...) {
        // The window will not show, so it cannot end the hourglass its opener set.
        ui::showDefaultPointer();
        throw;
    }
    fpComboADO1->refresh();
    fpListADO1->refresh();

    disableOpener();
    Labels[0]->setText(QStringLiteral("If no amount exists (selection is disabled), "
                                      "a calculation is then based on a standard of "
                                      "of 100g or 100ml (depending on the food item)."));
    Labels[1]->setText(QStringLiteral("To view only one result, "
                                      "select an item in the list. Multiple items are  "
                                      "selected by holding down SHIFT and clicking them  "
                                      "with the mouse or by holding down SHIFT and pressing "
                                      "an arrow key to extend the selection from the previously "
                                      "selected item to the current item. You can also select "
                                      "items by dragging with the mouse. Holding down CTRL and "
                                      "clicking an item selects or deselects that item. To view "
                                      "all results make no selection."));
    setButtonsEnabled(false);
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Labels[0]->setEnabled(false);
    Labels[1]->setEnabled(false);
    ComboLabels[1]->setEnabled(false);
    ComboLabels[2]->setEnabled(false);
    fpComboADO2->setEnabled(false);
    fpComboADO3->setEnabled(false);
    fpListADO1->setEnabled(false);
    fpComboADO1->setFocus();
}

void Reference::Form_Unload() {
    enableOpener();
}

void Reference::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    ui::Window::changeEvent(event);
}

void Reference::Form_Activate() {
    ui::showDefaultPointer();
}

void Reference::setButtonsEnabled(bool enabled) {
    cmdButton[0]->setEnabled(enabled);
    cmdButton[1]->setEnabled(enabled);
}

void Reference::setNutrientsEnabled(bool enabled) {
    Labels[1]->setEnabled(enabled);
    fpListADO1->setEnabled(enabled);
    setButtonsEnabled(enabled);
}

void Reference::fpComboADO1_Pick() {
    setButtonsEnabled(false);
    Text2->clear();
    Text3->clear();
    Labels[0]->setEnabled(false);
    Labels[1]->setEnabled(false);
    ComboLabels[2]->setEnabled(false);
    fpComboADO3->setEnabled(false);
    fpListADO1->setEnabled(false);
    fpComboADO1->setCurrentColumn(0);
    Text1->setText(fpComboADO1->currentText());
    // A failing list query leaves the window as the steps before left it.
    ui::reportFailures({}, [this] {
        Adodc2.setRecordSource(data::queries::foodsOfGroup(Text1->text().toStdString()));
        Adodc2.refresh();
        ComboLabels[1]->setEnabled(true);
        fpComboADO2->setEnabled(true);
        fpComboADO2->setListSource(&Adodc2);
        fpComboADO2->refresh();
    });
}

void Reference::fpComboADO2_Pick() {
    setButtonsEnabled(false);
    Text3->clear();
    Labels[1]->setEnabled(false);
    fpListADO1->setEnabled(false);
    fpComboADO2->setCurrentColumn(0);
    Text2->setText(fpComboADO2->currentText());
    ui::reportFailures({}, [this] {
        Adodc3.setRecordSource(data::queries::portionsOfFood(Text2->text().toStdString()));
        Adodc3.refresh();
        Labels[0]->setEnabled(true);
        ComboLabels[2]->setEnabled(true);
        fpComboADO3->setEnabled(true);
        fpComboADO3->setListSource(&Adodc3);
        fpComboADO3->refresh();
        if (Adodc3.rowCount() == 0) {
            // No portion: the values will be given per 100 g.
            ComboLabels[2]->setEnabled(false);
            fpComboADO3->setEnabled(false);
            setNutrientsEnabled(true);
        }
    });
}

void Reference::fpComboADO3_Pick() {
    fpComboADO3->setCurrentColumn(0);
    Text3->setText(fpComboADO3->currentText());
    setNutrientsEnabled(true);
}

void Reference::cmdButton_Click(int index) {
    fpComboADO2->setCurrentColumn(1);
    const QString foodName = fpComboADO2->currentText();
    fpComboADO3->setCurrentColumn(1);
    const std::string group = Text1->text().toStdString();
    const std::string food = Text2->text().toStdString();
    const std::string factor = Text3->text().toStdString();
    const QString suffix = factor.empty()
                               ? QStringLiteral(" (base of 100g)")
                               : QStringLiteral(" (") + fpComboADO3->currentText() + QStringLiteral(")");

    if (index == 0) {
        // Lists every nutrient again with none selected; picks, states and SelectN stay.
        fpListADO1->setListSource(&Adodc4);
        fpListADO1->refresh();
        return;
    }

    Results* results = nullptr;
    if (!ui::reportFailures({}, [&] { results = ui::Window::open<Results>(this); }))
        return;
    results->setTitle(foodName, suffix);
    const bool selected = fpListADO1->SelCount() != 0;
    if (selected)
        ListBox::SaveNutrientSelection(*fpListADO1);
    results->showQuery(data::queries::referenceResults(group, food, factor, selected));
}
