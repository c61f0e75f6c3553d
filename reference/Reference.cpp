/*
 * Drives a window of three dependent picks, category, food and amount, followed by an optional
 * selection of nutrients, and opens the results for them. The constructor builds and connects the
 * controls; Form_Load then runs the queries and leaves only the first combo usable. Each pick
 * copies its code into a hidden text box, and the first two also clear the codes of the later
 * steps and query the next list. cmdButton_Click takes the codes from those boxes, so they must be
 * kept in step with the picks.
 */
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

using ui::Kind;

constexpr unsigned Caption = ui::Wrap | ui::TopLeft;

// The codes of the picks live in the three hidden text boxes.
const ui::Control Rows[] = {
    {.name = "ComboLabels_0",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("Reference", "Select Category:"),
     .place = {120, 120, 2775, 255},
     .buddy = "fpComboADO1",
     .traits = Caption},
    {.name = "fpComboADO1",
     .kind = Kind::Combo,
     .place = {120, 360, 4575, 285},
     .tab = 0,
     .codeField = "FD_GRP_C",
     .nameField = "Group"},
    {.name = "ComboLabels_1",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("Reference", "Select Food Item:"),
     .place = {120, 840, 2775, 255},
     .buddy = "fpComboADO2",
     .traits = Caption},
    {.name = "fpComboADO2",
     .kind = Kind::Combo,
     .place = {120, 1080, 7455, 285},
     .tab = 1,
     .codeField = "FD_C",
     .nameField = "FD_NM_E"},
    {.name = "ComboLabels_2",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("Reference", "Select Amount:"),
     .place = {120, 1560, 2775, 255},
     .buddy = "fpComboADO3",
     .traits = Caption},
    {.name = "fpComboADO3",
     .kind = Kind::Combo,
     .place = {120, 1800, 4575, 285},
     .tab = 2,
     .codeField = "CONV_FAC",
     .nameField = "Amount"},
    {.name = "Labels_0",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("Reference", "Amounts"),
     .place = {120, 2160, 7455, 495},
     .traits = Caption},
    {.name = "Labels_1",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("Reference", "ListBox"),
     .place = {120, 2880, 7335, 975},
     .buddy = "fpListADO1",
     .traits = Caption},
    {.name = "fpListADO1",
     .kind = Kind::List,
     .place = {120, 3960, 6375, 2175},
     .tab = 13,
     .codeField = "NT_C",
     .nameField = "NT_NM_E",
     .accessibleName = QT_TRANSLATE_NOOP("Reference", "Nutrients")},
    {.name = "cmdButton_1",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("Reference", "&Results"),
     .place = {6720, 4440, 855, 375},
     .tab = 3},
    {.name = "cmdButton_0",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("Reference", "&Clear"),
     .place = {6720, 5040, 855, 375},
     .tab = 4},
    {.name = "Text1", .kind = Kind::TextBox, .place = {5640, 0, 495, 285}, .traits = ui::Hidden},
    {.name = "Text2", .kind = Kind::TextBox, .place = {5640, 720, 495, 285}, .traits = ui::Hidden},
    {.name = "Text3", .kind = Kind::TextBox, .place = {5640, 1800, 495, 285}, .traits = ui::Hidden},
};

// The constructor fetches the controls by the names in Rows, so a name changed there must change
// in the constructor too.
const ui::Form Layout{.name = "Reference",
                      .caption = QT_TRANSLATE_NOOP("Reference", "Reference"),
                      .width = 7770,
                      .height = 6345,
                      .border = ui::Border::FixedDialog,
                      .font = {8.25},
                      .controls = Rows};

} // namespace

// The food and amount sources start on saved queries, which the picks replace with queries for the
// chosen category or food. The sources are members because the combos and the list are given their
// addresses.
Reference::Reference(QWidget* opener)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection, data::queries::savedCategories())
    , Adodc2(data::settings::ListConnection, data::queries::savedItems())
    , Adodc3(data::settings::ListConnection, data::queries::savedAmounts())
    , Adodc4(data::settings::ListConnection, data::queries::savedNutrients()) {
    const ui::Controls controls = ui::buildForm(this, Layout);
    for (int i = 0; i < 3; ++i)
        ComboLabels[i] = controls.get<QLabel>(QStringLiteral("ComboLabels_%1").arg(i));
    Labels[0] = controls.get<QLabel>(QStringLiteral("Labels_0"));
    Labels[1] = controls.get<QLabel>(QStringLiteral("Labels_1"));
    fpComboADO1 = controls.get<ui::DataCombo>(QStringLiteral("fpComboADO1"));
    fpComboADO2 = controls.get<ui::DataCombo>(QStringLiteral("fpComboADO2"));
    fpComboADO3 = controls.get<ui::DataCombo>(QStringLiteral("fpComboADO3"));
    fpListADO1 = controls.get<ui::DataList>(QStringLiteral("fpListADO1"));
    cmdButton[0] = controls.get<QPushButton>(QStringLiteral("cmdButton_0"));
    cmdButton[1] = controls.get<QPushButton>(QStringLiteral("cmdButton_1"));
    Text1 = controls.get<QLineEdit>(QStringLiteral("Text1"));
    Text2 = controls.get<QLineEdit>(QStringLiteral("Text2"));
    Text3 = controls.get<QLineEdit>(QStringLiteral("Text3"));

    // The design-time bindings; the item and portion combos get theirs from the cascade.
    fpComboADO1->setListSource(&Adodc1);
    fpListADO1->setListSource(&Adodc4);

    connect(fpComboADO1, &ui::DataCombo::picked, this, &Reference::fpComboADO1_Pick);
    connect(fpComboADO2, &ui::DataCombo::picked, this, &Reference::fpComboADO2_Pick);
    connect(fpComboADO3, &ui::DataCombo::picked, this, &Reference::fpComboADO3_Pick);
    // The index tells the shared handler which button was clicked: 0 clears the nutrient
    // selection, 1 opens the results.
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { cmdButton_Click(0); });
    connect(cmdButton[1], &QPushButton::clicked, this, [this] { cmdButton_Click(1); });
}

void Reference::Form_Load() {
    try {
        // All four sources are read before any control is touched, so a query that throws leaves
        // through the handler below with the window's controls unchanged.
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

    // Comes after the queries, so that one that throws does not leave the opener disabled by a
    // window that never shows.
    disableOpener();
    Labels[0]->setText(tr("If no amount exists (selection is disabled), "
                          "a calculation is then based on a standard of "
                          "of 100g or 100ml (depending on the food item)."));
    Labels[1]->setText(tr("To view only one result, "
                          "select an item in the list. Multiple items are  "
                          "selected by holding down SHIFT and clicking them  "
                          "with the mouse or by holding down SHIFT and pressing "
                          "an arrow key to extend the selection from the previously "
                          "selected item to the current item. You can also select "
                          "items by dragging with the mouse. Holding down CTRL and "
                          "clicking an item selects or deselects that item. To view "
                          "all results make no selection."));
    // Room is made only now, because the long texts set above have replaced the short captions of
    // the table.
    ui::makeRoomFor(Labels[0]);
    ui::makeRoomFor(Labels[1]);
    // From here on the window is put in its starting state: no codes held, and everything disabled
    // that depends on a category.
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
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // keeps only the gain.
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

// The nutrient list, its label and both buttons open together, once an amount is picked or the
// food turns out to have none.
void Reference::setNutrientsEnabled(bool enabled) {
    Labels[1]->setEnabled(enabled);
    fpListADO1->setEnabled(enabled);
    setButtonsEnabled(enabled);
}

// Whatever rested on the earlier category is dropped before the new query runs. Were the codes
// cleared only afterwards, a failing query would leave the food and amount of another category in
// the text boxes.
void Reference::fpComboADO1_Pick() {
    setButtonsEnabled(false);
    Text2->clear();
    Text3->clear();
    Labels[0]->setEnabled(false);
    Labels[1]->setEnabled(false);
    ComboLabels[2]->setEnabled(false);
    fpComboADO3->setEnabled(false);
    fpListADO1->setEnabled(false);
    // Column 0 holds the code and column 1 the name, and currentText follows the column set. The
    // column is set at every pick because cmdButton_Click leaves the food and amount combos on
    // column 1.
    fpComboADO1->setCurrentColumn(0);
    Text1->setText(fpComboADO1->currentText());
    // A failing list query leaves the window as the steps before left it.
    ui::reportFailures({}, [this] {
        // A group of many foods is read as the combo shows it, so the pick costs its first page.
        Adodc2.setRecordSource(data::queries::foodsOfGroupInPages(Text1->text().toStdString()));
        // The new query must be set before this refresh, and the combo is enabled only after it,
        // so a query that throws skips the steps below.
        Adodc2.refresh();
        ComboLabels[1]->setEnabled(true);
        fpComboADO2->setEnabled(true);
        fpComboADO2->setListSource(&Adodc2);
        fpComboADO2->refresh();
    });
}

// Works as the category pick does, one step further down: the category's code stays, while the
// amount and the access to the nutrients are withdrawn until the portions of the new food are
// known.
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
        // Text3 was cleared above and stays empty here, which is how cmdButton_Click recognises a
        // food without portions. The amount combo, enabled a moment ago, is disabled again, and
        // the nutrients open without waiting for fpComboADO3_Pick.
        if (Adodc3.rowCount() == 0) {
            // No portion: the values will be given per 100 g.
            ComboLabels[2]->setEnabled(false);
            fpComboADO3->setEnabled(false);
            setNutrientsEnabled(true);
        }
    });
}

// The last pick of the chain. It runs no query, so there is no failure to report, and the
// nutrients can be enabled at once.
void Reference::fpComboADO3_Pick() {
    fpComboADO3->setCurrentColumn(0);
    Text3->setText(fpComboADO3->currentText());
    setNutrientsEnabled(true);
}

void Reference::cmdButton_Click(int index) {
    // Switches both combos from code to name, since the results window is given the food and
    // amount as text to read. The codes are not lost by this: they were copied into the text boxes
    // when the picks were made.
    fpComboADO2->setCurrentColumn(1);
    const QString foodName = fpComboADO2->currentText();
    fpComboADO3->setCurrentColumn(1);
    const std::string group = Text1->text().toStdString();
    const std::string food = Text2->text().toStdString();
    const std::string factor = Text3->text().toStdString();
    // An amount shown as "1 cup" gives the suffix " (1 cup)". An empty factor gives " (base of
    // 100g)", whatever the amount combo shows.
    const QString suffix = factor.empty()
                               ? tr(" (base of 100g)")
                               : QStringLiteral(" (") + fpComboADO3->currentText() + QStringLiteral(")");

    if (index == 0) {
        // Lists every nutrient again with none selected; picks, states and SelectN stay.
        fpListADO1->setListSource(&Adodc4);
        // Reloads the control from rows Adodc4 already holds; the source itself is not refreshed,
        // so no new query is asked for here.
        fpListADO1->refresh();
        return;
    }

    // The selection is staged and the rows are read before the results window shows, so it
    // is drawn once, with them.
    const bool selected = fpListADO1->SelCount() != 0;
    // With no row selected the staging is skipped and SelectN keeps what an earlier search put
    // there. The flag passed to referenceResults, and not the contents of the table, therefore
    // says whether a selection was made.
    if (selected)
        ListBox::SaveNutrientSelection(*fpListADO1);
    // Covers both building the query and opening the window, so a failure in either is reported
    // here and this window stays open with its picks.
    ui::reportFailures({}, [&] {
        ui::Window::open<Results>(this, data::queries::referenceResults(group, food, factor, selected),
                                  foodName, suffix);
    });
}
