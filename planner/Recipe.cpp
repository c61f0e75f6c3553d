/*
 * Edits a recipe as a list of ingredients with a name, a cooked weight and a number of servings,
 * and saves it. The list in m_ingredients is the truth and the table its picture: row n shows
 * ingredient n, and each change alters the list first and then redraws the table through
 * showIngredients. The list starts empty, from a day's items or from a stored recipe, and grows
 * through the Add Food window. Name, weight and servings live only in their text fields until
 * typedRecipe reads and checks them on saving. Form_Load has to run before editRecipe or a save,
 * as both use the connection it fetches.
 */
#include "Recipe.h"

#include "AddFood.h"
#include "PortionAmount.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/OwnFoods.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/KeptSize.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor and the column count of 4.
enum IngredientColumn { FoodColumn, PortionColumn, AmountColumn, GramsColumn };

// For the cells that are derived or fixed; the amount is the one column made of ordinary, editable
// items.
QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt lets Enter press an auto-default button; switched off, Enter in a text field
    // does not set off one of these.
    made->setAutoDefault(false);
    return made;
}

QString portionText(const data::Ingredient& ingredient) {
    if (!ingredient.portionName.empty())
        return QString::fromStdString(ingredient.portionName);
    // A portion without a name is shown by its weight: a factor of 0.5 reads "50 g".
    return QStringLiteral("%1 g").arg(planner::gramsText(ingredient.factor * 100));
}

} // namespace

Recipe::Recipe(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("Recipe"));
    ui::setUpWindow(this, title(), 7800, 6600, ui::Border::Sizable);
    setFont(ui::uiFont(8.25));

    lblName = new QLabel(tr("&Name:"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    lblName->setBuddy(txtName);
    lblFrom = new QLabel(tr("&From:"), this);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    cboFrom = new QComboBox(this);
    cboFrom->setObjectName(QStringLiteral("cboFrom"));
    // The item data 0 means no filter in cboFrom_Click, while the other entries carry their meal's
    // enum value. A meal with the value 0 would be taken for the whole day.
    cboFrom->addItem(tr("The whole day"), 0);
    for (const data::diary::Meal meal : data::diary::Meals)
        cboFrom->addItem(QCoreApplication::translate("data::diary", data::diary::mealName(meal)),
                         static_cast<int>(meal));
    lblFrom->setBuddy(cboFrom);
    // Hidden until startFromDay supplies items to choose from; a new or edited recipe has none.
    lblFrom->hide();
    cboFrom->hide();

    lblIngredients = new QLabel(tr("&Ingredients:"), this);
    lblIngredients->setObjectName(QStringLiteral("lblIngredients"));
    grdIngredients = new QTableWidget(0, 4, this);
    grdIngredients->setObjectName(QStringLiteral("grdIngredients"));
    grdIngredients->setHorizontalHeaderLabels({tr("Food"), tr("Portion"), tr("Amount"), tr("Grams")});
    grdIngredients->verticalHeader()->hide();
    grdIngredients->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call above, which sets the mode of all columns and would undo the stretch.
    grdIngredients->horizontalHeader()->setSectionResizeMode(FoodColumn, QHeaderView::Stretch);
    grdIngredients->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIngredients->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the next control instead of walking through its cells.
    grdIngredients->setTabKeyNavigation(false);
    grdIngredients->setAccessibleName(tr("Ingredients"));
    lblIngredients->setBuddy(grdIngredients);
    cmdAddIngredient = button(tr("&Add Ingredient..."), "cmdAddIngredient", this);
    cmdRemoveIngredient = button(tr("&Remove Ingredient"), "cmdRemoveIngredient", this);

    lblWeight = new QLabel(tr("&Weight after cooking (g):"), this);
    lblWeight->setObjectName(QStringLiteral("lblWeight"));
    txtWeight = new QLineEdit(this);
    txtWeight->setObjectName(QStringLiteral("txtWeight"));
    lblWeight->setBuddy(txtWeight);
    lblServings = new QLabel(tr("Ser&vings:"), this);
    lblServings->setObjectName(QStringLiteral("lblServings"));
    txtServings = new QLineEdit(ui::readableNumberText(1), this);
    txtServings->setObjectName(QStringLiteral("txtServings"));
    lblServings->setBuddy(txtServings);

    cmdSave = button(tr("&Save"), "cmdSave", this);
    cmdCancel = button(tr("&Cancel"), "cmdCancel", this);

    auto* head = new QGridLayout;
    head->addWidget(lblName, 0, 0);
    head->addWidget(txtName, 0, 1);
    head->addWidget(lblFrom, 1, 0);
    head->addWidget(cboFrom, 1, 1);
    auto* ingredientButtons = new QHBoxLayout;
    ingredientButtons->addWidget(cmdAddIngredient);
    ingredientButtons->addWidget(cmdRemoveIngredient);
    ingredientButtons->addStretch();
    auto* weight = new QGridLayout;
    weight->addWidget(lblWeight, 0, 0);
    weight->addWidget(txtWeight, 0, 1);
    weight->addWidget(lblServings, 1, 0);
    weight->addWidget(txtServings, 1, 1);
    weight->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lblIngredients);
    layout->addWidget(grdIngredients, 1);
    layout->addLayout(ingredientButtons);
    layout->addLayout(weight);
    layout->addLayout(buttons);
    ui::keepSize(this);

    // The activated signal comes from the user's choice alone, not from setCurrentIndex, which is
    // why startFromDay calls the handler itself.
    connect(cboFrom, &QComboBox::activated, this, &Recipe::cboFrom_Click);
    connect(cmdAddIngredient, &QPushButton::clicked, this, &Recipe::cmdAddIngredient_Click);
    connect(cmdRemoveIngredient, &QPushButton::clicked, this, &Recipe::cmdRemoveIngredient_Click);
    // This signal also fires when the program sets a cell; m_showing lets the handler tell the two
    // apart.
    connect(grdIngredients, &QTableWidget::cellChanged, this, &Recipe::grdIngredients_Change);
    connect(cmdSave, &QPushButton::clicked, this, &Recipe::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void Recipe::Form_Load() {
    m_connection = data::sharedConnection(data::settings::PlannerConnection);
    showIngredients();
    disableOpener();
    txtName->setFocus();
}

void Recipe::Form_Unload() {
    enableOpener();
}

void Recipe::startFromDay(const std::vector<data::diary::Item>& items) {
    // Keeps its own copy of the day, so that each later choice in "From" can filter the full set
    // again.
    m_dayItems = items;
    lblFrom->show();
    cboFrom->show();
    cboFrom->setCurrentIndex(0);
    cboFrom_Click();
}

void Recipe::editRecipe(std::int64_t code) {
    // Read before anything is changed, so a failed read leaves the window as it was.
    const data::Recipe recipe = data::readRecipe(*m_connection, code);
    // From here on saving passes this code along; for a new recipe m_code stays empty.
    m_code = code;
    txtName->setText(QString::fromStdString(recipe.name));
    m_ingredients = recipe.ingredients;
    // The weight goes in as if typed, so it stays put when ingredients change later, until the
    // user edits or empties the field.
    txtWeight->setText(ui::readableNumberText(recipe.weight));
    txtServings->setText(ui::readableNumberText(recipe.servings));
    showIngredients();
}

void Recipe::cboFrom_Click() {
    const int meal = cboFrom->currentData().toInt();
    // The list is rebuilt from the day's items, so a new choice drops ingredients added, removed
    // or given other amounts in the meantime.
    m_ingredients.clear();
    for (const data::diary::Item& item : m_dayItems)
        if (meal == 0 || static_cast<int>(item.meal) == meal)
            m_ingredients.push_back({item.food, item.amount, item.factor, 0, item.foodName, item.portion});
    showIngredients();
}

void Recipe::cmdAddIngredient_Click() {
    ui::reportFailures(title(), [&] {
        auto* add = ui::Window::open<AddFood>(this);
        add->chooseItemsOnly();
        connect(
            add, &AddFood::itemChosen, this,
            [this](qint64 food, const QString& name, const QString& portion, double factor, double amount) {
                // Each chosen item becomes a row of its own; a food chosen twice is listed twice,
                // not merged.
                m_ingredients.push_back({food, amount, factor, 0, name.toStdString(), portion.toStdString()});
                showIngredients();
            });
    });
}

void Recipe::cmdRemoveIngredient_Click() {
    const int row = grdIngredients->currentRow();
    // The current row is -1 when no cell is current. Otherwise it serves directly as the index
    // into m_ingredients, which holds only while the table is left unsorted.
    if (row < 0 || row >= static_cast<int>(m_ingredients.size())) {
        ui::beep();
        return;
    }
    m_ingredients.erase(m_ingredients.begin() + row);
    showIngredients();
}

void Recipe::grdIngredients_Change(int row, int column) {
    // Passes over the changes showIngredients makes itself; without the m_showing test, redrawing
    // would call this handler, which redraws again.
    if (m_showing || column != AmountColumn || row >= static_cast<int>(m_ingredients.size()))
        return;
    data::Ingredient& ingredient = m_ingredients[static_cast<std::size_t>(row)];
    const QString text = grdIngredients->item(row, column)->text().trimmed();
    const std::optional<double> amount = ui::numberFromUser(text);
    if (!amount || *amount < 0) {
        ui::beep();
        ui::message(tr("The amount of %1 must be a number of 0 or more: \"%2\".")
                        .arg(QString::fromStdString(ingredient.foodName), text),
                    ui::Icon::Exclamation, title());
    } else {
        ingredient.amount = *amount;
    }
    // Needed in both cases: a refused text is replaced by the amount still in the list, and an
    // accepted one updates the row's grams and the total weight.
    showIngredients();
}

void Recipe::showIngredients() {
    // Set for as long as cells are written, since each setItem reports a change. The table owns
    // the items and deletes those they replace.
    m_showing = true;
    grdIngredients->setRowCount(static_cast<int>(m_ingredients.size()));
    for (int row = 0; row < grdIngredients->rowCount(); ++row) {
        const data::Ingredient& ingredient = m_ingredients[static_cast<std::size_t>(row)];
        grdIngredients->setItem(row, FoodColumn, readOnlyItem(QString::fromStdString(ingredient.foodName)));
        grdIngredients->setItem(row, PortionColumn, readOnlyItem(portionText(ingredient)));
        grdIngredients->setItem(row, AmountColumn,
                                new QTableWidgetItem(ui::valueText(data::Value(ingredient.amount))));
        grdIngredients->setItem(row, GramsColumn, readOnlyItem(planner::gramsText(ingredient.grams())));
    }
    m_showing = false;
    showWeight();
}

// A placeholder shows only while the field is empty, so a typed weight is never overwritten. The
// text is rounded for display; it is not what gets saved.
void Recipe::showWeight() {
    // Left empty, the weight is the ingredients' own.
    txtWeight->setPlaceholderText(planner::gramsText(data::ingredientGrams(m_ingredients)));
}

data::Recipe Recipe::typedRecipe() const {
    data::Recipe recipe;
    recipe.name = txtName->text().trimmed().toStdString();
    recipe.ingredients = m_ingredients;
    const QString weight = txtWeight->text().trimmed();
    if (!weight.isEmpty()) {
        const std::optional<double> grams = ui::numberFromUser(weight);
        // Written as "not more than 0" so that a value that is not a number, which fails every
        // comparison, is refused as well.
        if (!grams || !(*grams > 0))
            throw data::Error(
                "Please enter the weight after cooking in grams, more than 0, or leave it empty "
                "for the ingredients' weight.");
        recipe.weight = *grams;
    }
    // Unlike the weight, the servings may not be left empty: an empty text yields no number and is
    // refused.
    const std::optional<double> servings = ui::numberFromUser(txtServings->text().trimmed());
    if (!servings || !(*servings > 0))
        throw data::Error("Please enter the number of servings, more than 0.");
    recipe.servings = *servings;
    return recipe;
}

void Recipe::cmdSave_Click() {
    std::int64_t code = 0;
    // typedRecipe runs inside the reported call, so its errors reach the user the same way as a
    // failed save. On failure the window stays open with all that was typed.
    if (!ui::reportFailures(title(), [&] { code = data::saveRecipe(*m_connection, typedRecipe(), m_code); }))
        return;
    // Both texts go in through one arg call, which fills the places in a single pass; chained
    // calls would replace a "%2" inside the recipe's name.
    ui::message(tr("\"%1\" is saved in the food group \"%2\".")
                    .arg(txtName->text().trimmed(),
                         QString::fromUtf8(data::OwnFoodGroupName.data(),
                                           static_cast<int>(data::OwnFoodGroupName.size()))),
                ui::Icon::Information, title());
    // Sent only after a successful save and before closing, so receivers get the code while this
    // window is still open.
    emit saved(code);
    close();
}
