/*
 * Lets the user enter a new food or edit one of their own: a name, nutrient values per 100 g or
 * per serving, and extra portions. Form_Load makes one grid row for each entry of m_nutrients, and
 * this shared index is how typedFood and editFood match cells to nutrients. On save, typedFood
 * turns the widgets into a data::OwnFood or throws a refusal, and cmdSave_Click stores the result
 * as an update or a new food, depending on whether editFood has set m_code.
 */
#include "Food.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Every food has these portions; the user names any others.
constexpr int FixedPortions = 2;

// Column numbers, in the order of the header labels set in the constructor. The enumerator
// ValueColumn hides the enum of the same name, so the bare name means column 1.
enum ValueColumn { NutrientColumn, ValueColumn, UnitColumn };
enum PortionColumn { PortionNameColumn, GramsColumn };

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A cell that was never given an item yields a null pointer, which reads as empty text here.
QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// A stored number shown to be read at a glance, three significant digits, with its exact
// value as the tooltip and kept beside the text, so that saving what was not changed
// writes the number as it was, not as it is shown.
constexpr int ExactRole = Qt::UserRole;
constexpr int ShownRole = Qt::UserRole + 1;

QTableWidgetItem* storedNumberItem(double number) {
    const QString shown = ui::readableNumberText(number);
    auto* item = new QTableWidgetItem(shown);
    item->setToolTip(ui::valueText(data::Value(number)));
    item->setData(ExactRole, number);
    item->setData(ShownRole, shown);
    return item;
}

// The number in a cell: the exact stored one while its text is as shown, else as typed.
std::optional<double> cellNumber(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return std::nullopt;
    // Editing changes a cell's text but leaves the two extra roles in place, so the texts must be
    // compared. A stored 12.3456 shown as 12.3 comes back as 12.3456 while the cell reads 12.3;
    // once it reads 12.4, the typed text is converted. Cells made as plain items have no exact
    // value, and their text is always converted.
    if (item->data(ExactRole).isValid() && item->text().trimmed() == item->data(ShownRole).toString())
        return item->data(ExactRole).toDouble();
    return ui::numberFromUser(item->text().trimmed());
}

// A refusal whose text is the window's, in the program's language.
data::Error refusal(const QString& text) {
    // Being a data::Error, a refusal takes the same way to the user as a database failure: through
    // reportFailures in cmdSave_Click.
    return data::Error(text.toStdString());
}

} // namespace

// Builds the widgets and the fixed portion rows; the value grid has no rows until Form_Load has
// read the nutrients.
Food::Food(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("Food"));
    ui::setUpWindow(this, tr("Food"), 7200, 8400, ui::Border::FixedSingle);
    setFont(ui::uiFont(8.25));

    lblName = new QLabel(tr("&Name:"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    lblName->setBuddy(txtName);

    optPer100g = new QRadioButton(tr("Values per &100 g"), this);
    optPer100g->setObjectName(QStringLiteral("optPer100g"));
    optPer100g->setChecked(true);
    optPerServing = new QRadioButton(tr("Values per s&erving of"), this);
    optPerServing->setObjectName(QStringLiteral("optPerServing"));
    txtServing = new QLineEdit(this);
    txtServing->setObjectName(QStringLiteral("txtServing"));
    txtServing->setAccessibleName(tr("Weight of a serving in grams"));
    lblServingUnit = new QLabel(QStringLiteral("g"), this);
    lblServingUnit->setObjectName(QStringLiteral("lblServingUnit"));
    // One connection serves both buttons: radio buttons with the same parent exclude each other,
    // so this one toggles whenever the choice changes.
    connect(optPer100g, &QRadioButton::toggled, this, &Food::optPer_Click);

    lblValues = new QLabel(tr("&Values (leave a value empty when it is unknown):"), this);
    lblValues->setObjectName(QStringLiteral("lblValues"));
    grdValues = new QTableWidget(0, 3, this);
    grdValues->setObjectName(QStringLiteral("grdValues"));
    grdValues->setHorizontalHeaderLabels({tr("Nutrient"), tr("Value"), tr("Unit")});
    grdValues->verticalHeader()->hide();
    grdValues->horizontalHeader()->setSectionResizeMode(NutrientColumn, QHeaderView::Stretch);
    grdValues->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the grid for the next widget instead of moving from cell to cell, which the
    // tab order below relies on.
    grdValues->setTabKeyNavigation(false);
    lblValues->setBuddy(grdValues);

    lblPortions = new QLabel(tr("P&ortions:"), this);
    lblPortions->setObjectName(QStringLiteral("lblPortions"));
    grdPortions = new QTableWidget(0, 2, this);
    grdPortions->setObjectName(QStringLiteral("grdPortions"));
    grdPortions->setHorizontalHeaderLabels({tr("Portion"), tr("Weight (g)")});
    grdPortions->verticalHeader()->hide();
    grdPortions->horizontalHeader()->setSectionResizeMode(PortionNameColumn, QHeaderView::Stretch);
    grdPortions->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPortions->setTabKeyNavigation(false);
    lblPortions->setBuddy(grdPortions);
    // These rows get indexes 0 and 1, the ones FixedPortions stands for. Saving skips them and
    // removal refuses them, so a change to this list needs the same change to the constant.
    for (const auto& [name, grams] : {std::pair{"1 g", "1"}, std::pair{"100 g", "100"}}) {
        const int row = grdPortions->rowCount();
        grdPortions->insertRow(row);
        grdPortions->setItem(row, PortionNameColumn, readOnlyItem(QString::fromUtf8(name)));
        grdPortions->setItem(row, GramsColumn, readOnlyItem(QString::fromUtf8(grams)));
    }
    cmdAddPortion = new QPushButton(tr("A&dd Portion"), this);
    cmdAddPortion->setObjectName(QStringLiteral("cmdAddPortion"));
    cmdAddPortion->setAutoDefault(false);
    cmdRemovePortion = new QPushButton(tr("Re&move Portion"), this);
    cmdRemovePortion->setObjectName(QStringLiteral("cmdRemovePortion"));
    cmdRemovePortion->setAutoDefault(false);
    connect(cmdAddPortion, &QPushButton::clicked, this, &Food::cmdAddPortion_Click);
    connect(cmdRemovePortion, &QPushButton::clicked, this, &Food::cmdRemovePortion_Click);

    cmdSave = new QPushButton(tr("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdSave, &QPushButton::clicked, this, &Food::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    auto* name = new QHBoxLayout;
    name->addWidget(lblName);
    name->addWidget(txtName, 1);
    auto* per = new QHBoxLayout;
    per->addWidget(optPer100g);
    per->addSpacing(12);
    per->addWidget(optPerServing);
    per->addWidget(txtServing);
    per->addWidget(lblServingUnit);
    per->addStretch();
    auto* portionButtons = new QVBoxLayout;
    portionButtons->addWidget(cmdAddPortion);
    portionButtons->addWidget(cmdRemovePortion);
    portionButtons->addStretch();
    auto* portions = new QHBoxLayout;
    portions->addWidget(grdPortions, 1);
    portions->addLayout(portionButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addLayout(per);
    layout->addWidget(lblValues);
    // The factors 3 here and 1 for the portions share out spare height three parts to one.
    layout->addWidget(grdValues, 3);
    layout->addWidget(lblPortions);
    layout->addLayout(portions, 1);
    layout->addLayout(buttons);

    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(txtName, optPer100g);
    setTabOrder(optPer100g, optPerServing);
    setTabOrder(optPerServing, txtServing);
    setTabOrder(txtServing, grdValues);
    setTabOrder(grdValues, grdPortions);
    setTabOrder(grdPortions, cmdAddPortion);
    setTabOrder(cmdAddPortion, cmdRemovePortion);
    setTabOrder(cmdRemovePortion, cmdSave);
    setTabOrder(cmdSave, cmdCancel);
    // optPer100g was checked before its signal was connected, so the serving field gets its
    // initial disabled state from this call.
    optPer_Click();
}

void Food::Form_Load() {
    // Kept for as long as the window lives: the grid shows names and units only, and the codes
    // needed for saving come from here.
    m_nutrients = data::nutrientUnits(*data::sharedConnection(data::settings::ListConnection));
    grdValues->setRowCount(static_cast<int>(m_nutrients.size()));
    for (int row = 0; row < grdValues->rowCount(); ++row) {
        const data::NutrientUnit& nutrient = m_nutrients[static_cast<std::size_t>(row)];
        grdValues->setItem(row, NutrientColumn, readOnlyItem(QString::fromStdString(nutrient.name)));
        grdValues->setItem(row, ValueColumn, new QTableWidgetItem);
        grdValues->setItem(row, UnitColumn, readOnlyItem(QString::fromStdString(nutrient.unit)));
    }
    grdValues->resizeColumnToContents(UnitColumn);
    if (grdValues->rowCount() > 0)
        grdValues->setCurrentCell(0, ValueColumn);
    // Comes after the database read, so that a failure there does not leave the opener disabled.
    disableOpener();
    txtName->setFocus();
}

// Counterpart of the disableOpener call in Form_Load.
void Food::Form_Unload() {
    enableOpener();
}

void Food::optPer_Click() {
    txtServing->setEnabled(optPerServing->isChecked());
    lblServingUnit->setEnabled(optPerServing->isChecked());
}

void Food::cmdAddPortion_Click() {
    const int row = grdPortions->rowCount();
    grdPortions->insertRow(row);
    // Both cells get items at once, because editItem below needs an existing item to open for
    // typing.
    grdPortions->setItem(row, PortionNameColumn, new QTableWidgetItem);
    grdPortions->setItem(row, GramsColumn, new QTableWidgetItem);
    grdPortions->setCurrentCell(row, PortionNameColumn);
    grdPortions->editItem(grdPortions->item(row, PortionNameColumn));
}

void Food::cmdRemovePortion_Click() {
    const int row = grdPortions->currentRow();
    // The current row is -1 when there is none, so this test covers an empty selection as well as
    // the fixed rows.
    if (row < FixedPortions) {
        ui::beep();
        return;
    }
    grdPortions->removeRow(row);
}

// Collects the input without changing the window and throws at the first entry it cannot use.
// Because it is evaluated as an argument of the storing call, a refusal arises before that call
// begins.
data::OwnFood Food::typedFood() const {
    data::OwnFood food;
    food.name = txtName->text().trimmed().toStdString();
    std::optional<double> serving;
    if (optPerServing->isChecked()) {
        serving = ui::numberFromUser(txtServing->text());
        // Written as a negation so that a NaN is refused too; a test for *serving <= 0 would let
        // it through.
        if (!serving || !(*serving > 0))
            throw refusal(tr("Please enter the weight of a serving in grams, more than 0."));
    }
    for (int row = 0; row < grdValues->rowCount(); ++row) {
        // An empty cell and a typed 0 differ: the first adds no entry, the second adds an amount
        // of 0.
        const QString text = cellText(grdValues, row, ValueColumn);
        if (text.isEmpty())
            continue; // unknown: no row
        const data::NutrientUnit& nutrient = m_nutrients[static_cast<std::size_t>(row)];
        const std::optional<double> amount = cellNumber(grdValues, row, ValueColumn);
        if (!amount)
            throw refusal(tr("The value of %1 is not a number: \"%2\".")
                              .arg(QString::fromStdString(nutrient.name), text));
        // food.values holds amounts per 100 g whichever way they were entered.
        food.values.push_back({nutrient.code, serving ? data::perHundredGrams(*amount, *serving) : *amount});
    }
    for (int row = FixedPortions; row < grdPortions->rowCount(); ++row) {
        const QString name = cellText(grdPortions, row, PortionNameColumn);
        const QString grams = cellText(grdPortions, row, GramsColumn);
        if (name.isEmpty() && grams.isEmpty())
            continue; // a row added and left blank
        const std::optional<double> weight = cellNumber(grdPortions, row, GramsColumn);
        if (!weight && !grams.isEmpty())
            throw refusal(tr("The weight of the portion \"%1\" is not a number: \"%2\".").arg(name, grams));
        // A name without a weight goes on with weight 0, and a weight without a name goes on with
        // an empty name; neither is refused here.
        food.portions.push_back({name.toStdString(), weight.value_or(0)});
    }
    return food;
}

// Fills the window with a stored food and switches saving to an update. Call it after Form_Load,
// since without m_nutrients no value finds its row, and once per window, since portions are
// appended to those already there.
void Food::editFood(std::int64_t code) {
    const data::OwnFood food =
        data::readOwnFood(*data::sharedConnection(data::settings::ListConnection), code);
    // Set only after the read has succeeded; if that throws, the window still stands for a new
    // food.
    m_code = code;
    txtName->setText(QString::fromStdString(food.name));
    // The amounts filled in below are per 100 g, so the choice must say so, or saving would
    // convert them.
    optPer100g->setChecked(true);
    // setItem deletes the blank item it replaces; rows without a stored value keep theirs and read
    // as unknown.
    for (const data::OwnValue& value : food.values)
        for (std::size_t row = 0; row < m_nutrients.size(); ++row)
            if (m_nutrients[row].code == value.nutrient)
                grdValues->setItem(static_cast<int>(row), ValueColumn, storedNumberItem(value.amount));
    for (const data::OwnPortion& portion : food.portions) {
        const int row = grdPortions->rowCount();
        grdPortions->insertRow(row);
        grdPortions->setItem(row, PortionNameColumn,
                             new QTableWidgetItem(QString::fromStdString(portion.name)));
        grdPortions->setItem(row, GramsColumn, storedNumberItem(portion.grams));
    }
}

void Food::cmdSave_Click() {
    const bool saved = ui::reportFailures(windowTitle(), [&] {
        data::Connection& connection = *data::sharedConnection(data::settings::ListConnection);
        // typedFood is called inside the guarded block, so that its refusals are reported rather
        // than escaping from the click handler.
        if (m_code)
            data::updateOwnFood(connection, *m_code, typedFood());
        else
            data::saveOwnFood(connection, typedFood());
    });
    // After a failure the window stays open with everything typed, ready to be corrected and saved
    // again.
    if (!saved)
        return;
    // The group name is passed with its length, so it does not need a terminating null.
    ui::message(tr("\"%1\" is saved in the food group \"%2\".")
                    .arg(txtName->text().trimmed(),
                         QString::fromUtf8(data::OwnFoodGroupName.data(),
                                           static_cast<int>(data::OwnFoodGroupName.size()))),
                ui::Icon::Information, windowTitle());
    close();
}
