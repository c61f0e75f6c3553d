#include "Reference.h"

#include "ListBox.h"
#include "Results.h"
#include "ResultsQuery.h"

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

// Reports a failing list query; the window itself stays as the steps before left it.
template <class Step> void reportFailure(Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromStdString(error.what()));
    }
}

} // namespace

Reference::Reference(QWidget* opener)
    : ui::Window(opener)
    , m_adodc1(data::settings::ListConnection, "select * from Categories")
    , m_adodc2(data::settings::ListConnection, "select * from Items")
    , m_adodc3(data::settings::ListConnection, "select * from Amounts")
    , m_adodc4(data::settings::ListConnection, "select * from Nutrients") {
    setObjectName(QStringLiteral("Reference"));
    ui::setUpWindow(this, QStringLiteral("Reference"), 7770, 6345, ui::Border::FixedDialog);
    setFont(ui::uiFont(8.25));

    m_comboLabels[0] = makeLabel(this, QStringLiteral("ComboLabels_0"), QStringLiteral("Select Category:"),
                                 120, 120, 2775, 255);
    m_fpComboADO1 = makeCombo(this, QStringLiteral("fpComboADO1"), QStringLiteral("FD_GRP_C"),
                              QStringLiteral("Group"), 120, 360, 4575, 285);
    m_comboLabels[1] = makeLabel(this, QStringLiteral("ComboLabels_1"), QStringLiteral("Select Food Item:"),
                                 120, 840, 2775, 255);
    m_fpComboADO2 = makeCombo(this, QStringLiteral("fpComboADO2"), QStringLiteral("FD_C"),
                              QStringLiteral("FD_NM_E"), 120, 1080, 7455, 285);
    m_comboLabels[2] = makeLabel(this, QStringLiteral("ComboLabels_2"), QStringLiteral("Select Amount:"), 120,
                                 1560, 2775, 255);
    m_fpComboADO3 = makeCombo(this, QStringLiteral("fpComboADO3"), QStringLiteral("CONV_FAC"),
                              QStringLiteral("Amount"), 120, 1800, 4575, 285);
    m_labels[0] =
        makeLabel(this, QStringLiteral("Labels_0"), QStringLiteral("Amounts"), 120, 2160, 7455, 495);
    m_labels[1] =
        makeLabel(this, QStringLiteral("Labels_1"), QStringLiteral("ListBox"), 120, 2880, 7335, 975);

    m_fpListADO1 = new ui::DataList(QStringLiteral("NT_C"), QStringLiteral("NT_NM_E"), this);
    m_fpListADO1->setObjectName(QStringLiteral("fpListADO1"));
    ui::place(m_fpListADO1, 120, 3960, 6375, 2175);

    m_cmdButton[1] = new QPushButton(QStringLiteral("Results"), this);
    m_cmdButton[1]->setObjectName(QStringLiteral("cmdButton_1"));
    ui::place(m_cmdButton[1], 6720, 4440, 855, 375);
    m_cmdButton[0] = new QPushButton(QStringLiteral("Clear"), this);
    m_cmdButton[0]->setObjectName(QStringLiteral("cmdButton_0"));
    ui::place(m_cmdButton[0], 6720, 5040, 855, 375);

    m_text1 = makeHiddenText(this, QStringLiteral("Text1"), 5640, 0);
    m_text2 = makeHiddenText(this, QStringLiteral("Text2"), 5640, 720);
    m_text3 = makeHiddenText(this, QStringLiteral("Text3"), 5640, 1800);

    m_comboLabels[0]->setBuddy(m_fpComboADO1);
    m_comboLabels[1]->setBuddy(m_fpComboADO2);
    m_comboLabels[2]->setBuddy(m_fpComboADO3);
    m_labels[1]->setBuddy(m_fpListADO1);

    setTabOrder(m_fpComboADO1, m_fpComboADO2);
    setTabOrder(m_fpComboADO2, m_fpComboADO3);
    setTabOrder(m_fpComboADO3, m_cmdButton[1]);
    setTabOrder(m_cmdButton[1], m_cmdButton[0]);
    setTabOrder(m_cmdButton[0], m_fpListADO1);

    // The design-time bindings; the item and portion combos get theirs from the cascade.
    m_fpComboADO1->setListSource(&m_adodc1);
    m_fpListADO1->setListSource(&m_adodc4);

    connect(m_fpComboADO1, &ui::DataCombo::picked, this, &Reference::fpComboADO1_Pick);
    connect(m_fpComboADO2, &ui::DataCombo::picked, this, &Reference::fpComboADO2_Pick);
    connect(m_fpComboADO3, &ui::DataCombo::picked, this, &Reference::fpComboADO3_Pick);
    connect(m_cmdButton[0], &QPushButton::clicked, this, [this] { cmdButton_Click(0); });
    connect(m_cmdButton[1], &QPushButton::clicked, this, [this] { cmdButton_Click(1); });
}

void Reference::Form_Load() {
    try {
        m_adodc1.refresh();
        m_adodc2.refresh();
        m_adodc3.refresh();
        m_adodc4.refresh();
    } catch (...) {
        // The window will not show, so it cannot end the hourglass its opener set.
        ui::showDefaultPointer();
        throw;
    }
    m_fpComboADO1->refresh();
    m_fpListADO1->refresh();

    disableOpener();
    m_labels[0]->setText(QStringLiteral("If no amount exists (selection is disabled), "
                                        "a calculation is then based on a standard of "
                                        "of 100g or 100ml (depending on the food item)."));
    m_labels[1]->setText(QStringLiteral("To view only one result, "
                                        "select an item in the list. Multiple items are  "
                                        "selected by holding down SHIFT and clicking them  "
                                        "with the mouse or by holding down SHIFT and pressing "
                                        "an arrow key to extend the selection from the previously "
                                        "selected item to the current item. You can also select "
                                        "items by dragging with the mouse. Holding down CTRL and "
                                        "clicking an item selects or deselects that item. To view "
                                        "all results make no selection."));
    setButtonsEnabled(false);
    m_text1->clear();
    m_text2->clear();
    m_text3->clear();
    m_labels[0]->setEnabled(false);
    m_labels[1]->setEnabled(false);
    m_comboLabels[1]->setEnabled(false);
    m_comboLabels[2]->setEnabled(false);
    m_fpComboADO2->setEnabled(false);
    m_fpComboADO3->setEnabled(false);
    m_fpListADO1->setEnabled(false);
    m_fpComboADO1->setFocus();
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
    m_cmdButton[0]->setEnabled(enabled);
    m_cmdButton[1]->setEnabled(enabled);
}

void Reference::setNutrientsEnabled(bool enabled) {
    m_labels[1]->setEnabled(enabled);
    m_fpListADO1->setEnabled(enabled);
    setButtonsEnabled(enabled);
}

void Reference::fpComboADO1_Pick() {
    setButtonsEnabled(false);
    m_text2->clear();
    m_text3->clear();
    m_labels[0]->setEnabled(false);
    m_labels[1]->setEnabled(false);
    m_comboLabels[2]->setEnabled(false);
    m_fpComboADO3->setEnabled(false);
    m_fpListADO1->setEnabled(false);
    m_fpComboADO1->setCurrentColumn(0);
    m_text1->setText(m_fpComboADO1->currentText());
    reportFailure([this] {
        m_adodc2.setRecordSource("SELECT Food_nam.FD_C, Food_nam.FD_NM_E, Food_grp.FD_GRP_C "
                                 "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C "
                                 "WHERE Food_grp.FD_GRP_C Like ?1 "
                                 "ORDER BY Food_nam.FD_NM_E;",
                                 {m_text1->text().toStdString()});
        m_adodc2.refresh();
        m_comboLabels[1]->setEnabled(true);
        m_fpComboADO2->setEnabled(true);
        m_fpComboADO2->setListSource(&m_adodc2);
        m_fpComboADO2->refresh();
    });
}

void Reference::fpComboADO2_Pick() {
    setButtonsEnabled(false);
    m_text3->clear();
    m_labels[1]->setEnabled(false);
    m_fpListADO1->setEnabled(false);
    m_fpComboADO2->setCurrentColumn(0);
    m_text2->setText(m_fpComboADO2->currentText());
    reportFailure([this] {
        m_adodc3.setRecordSource(
            "SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC, Food_nam.FD_C, Food_grp.FD_GRP_C "
            "FROM (Food_nam INNER JOIN (Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C) ON "
            "Food_nam.FD_C = Conv_fac.FD_C) "
            "INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C "
            "WHERE Food_nam.FD_C Like ?1 "
            "ORDER BY Measure.MSR_MN_E;",
            {m_text2->text().toStdString()});
        m_adodc3.refresh();
        m_labels[0]->setEnabled(true);
        m_comboLabels[2]->setEnabled(true);
        m_fpComboADO3->setEnabled(true);
        m_fpComboADO3->setListSource(&m_adodc3);
        m_fpComboADO3->refresh();
        if (m_adodc3.rowCount() == 0) {
            // No portion: the values will be given per 100 g.
            m_comboLabels[2]->setEnabled(false);
            m_fpComboADO3->setEnabled(false);
            setNutrientsEnabled(true);
        }
    });
}

void Reference::fpComboADO3_Pick() {
    m_fpComboADO3->setCurrentColumn(0);
    m_text3->setText(m_fpComboADO3->currentText());
    setNutrientsEnabled(true);
}

void Reference::cmdButton_Click(int index) {
    m_fpComboADO2->setCurrentColumn(1);
    const QString foodName = m_fpComboADO2->currentText();
    m_fpComboADO3->setCurrentColumn(1);
    const std::string group = m_text1->text().toStdString();
    const std::string food = m_text2->text().toStdString();
    const std::string factor = m_text3->text().toStdString();
    const QString suffix = factor.empty()
                               ? QStringLiteral(" (base of 100g)")
                               : QStringLiteral(" (") + m_fpComboADO3->currentText() + QStringLiteral(")");

    if (index == 0) {
        // Lists every nutrient again with none selected; picks, states and SelectN stay.
        m_fpListADO1->setListSource(&m_adodc4);
        m_fpListADO1->refresh();
        return;
    }

    Results* results = nullptr;
    try {
        results = ui::Window::open<Results>(this);
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromStdString(error.what()));
        return;
    }
    results->setTitle(foodName, suffix);
    const bool selected = m_fpListADO1->SelCount() != 0;
    if (selected)
        ListBox::SaveNutrientSelection(*m_fpListADO1);
    reference::BoundQuery query = reference::resultsQuery(group, food, factor, selected);
    results->showQuery(std::move(query.sql), std::move(query.parameters));
}
