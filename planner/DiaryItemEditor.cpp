/*
 * Edits the portion, amount and meal of one diary item, working from a copy taken when the window
 * is created. The constructor fills in what that copy already holds, and Form_Load adds the food's
 * portions, which need the database. On OK the typed amount is checked first, then the stored copy
 * and the new values go together to data::diary::changeItem, and planner::reportItemOutcome tells
 * the user if the item was not changed.
 */
#include "DiaryItemEditor.h"

#include "DiaryOutcome.h"

#include "data/Connection.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

DiaryItemEditor::DiaryItemEditor(QWidget* opener, data::diary::Item item)
    : ui::Window(opener)
    , m_item(std::move(item)) {
    setObjectName(QStringLiteral("DiaryItemEditor"));
    ui::setUpWindow(this, title(), 6000, 2400, ui::Border::FixedDialog);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFont(ui::uiFont(8.25));

    lblFood = new QLabel(QString::fromStdString(m_item.foodName), this);
    lblFood->setObjectName(QStringLiteral("lblFood"));
    lblFood->setWordWrap(true);
    cboPortion = new QComboBox(this);
    cboPortion->setObjectName(QStringLiteral("cboPortion"));
    txtAmount = new QLineEdit(ui::valueText(data::Value(m_item.amount)), this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    cboMeal = new QComboBox(this);
    cboMeal->setObjectName(QStringLiteral("cboMeal"));
    for (const data::diary::Meal meal : data::diary::Meals)
        cboMeal->addItem(QCoreApplication::translate("data::diary", data::diary::mealName(meal)),
                         static_cast<int>(meal));
    // Turns the meal's value into a list position: a meal with value 3 selects index 2. This holds
    // as long as data::diary::Meals lists the values from 1 upwards without gaps.
    cboMeal->setCurrentIndex(static_cast<int>(m_item.meal) - 1);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(tr("Food:"), lblFood);
    form->addRow(tr("&Portion:"), cboPortion);
    form->addRow(tr("A&mount:"), txtAmount);
    form->addRow(tr("M&eal:"), cboMeal);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &DiaryItemEditor::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void DiaryItemEditor::Form_Load() {
    auto connection = data::sharedConnection(data::settings::PlannerConnection);
    data::Statement portions =
        data::prepare(*connection, data::queries::portionsOfFoodByKey(std::to_string(m_item.food)));
    // Each row gives a portion's name and its factor. The factor is kept as the entry's data,
    // where cmdOK_Click reads it back.
    while (portions.step()) {
        const double factor = portions.column(1).toDouble();
        cboPortion->addItem(QString::fromStdString(portions.column(0).toText()), factor);
        // Two portions of a food can share a factor, so the name has to match as well before an
        // entry is taken as the item's own.
        if (factor == m_item.factor && cboPortion->count() > 0 &&
            cboPortion->itemText(cboPortion->count() - 1) == QString::fromStdString(m_item.portion))
            cboPortion->setCurrentIndex(cboPortion->count() - 1);
    }
    // A factor of no measure of the food (the food's measures changed since): kept as it is.
    if (cboPortion->findData(m_item.factor) < 0) {
        // The label follows from the factor counting hundreds of grams: a factor of 2 means 200 g.
        cboPortion->addItem(QStringLiteral("%1 × 100 g").arg(ui::valueText(data::Value(m_item.factor))),
                            m_item.factor);
        cboPortion->setCurrentIndex(cboPortion->count() - 1);
    }
    // An exception from the query above leaves before this line, so the opener is not disabled for
    // a window that failed to load.
    disableOpener();
}

void DiaryItemEditor::Form_Unload() {
    enableOpener();
}

void DiaryItemEditor::cmdOK_Click() {
    // An empty result means that the text is no number. The window then stays open with the focus
    // in the amount box, and nothing is written.
    const std::optional<double> amount = ui::numberFromUser(txtAmount->text().trimmed());
    if (!amount) {
        ui::beep();
        ui::message(tr("Please enter the amount as a number."), ui::Icon::Exclamation, title());
        txtAmount->setFocus();
        return;
    }
    const auto meal = static_cast<data::diary::Meal>(cboMeal->currentData().toInt());
    const double factor = cboPortion->currentData().toDouble();
    const bool done = ui::reportFailures(title(), [&] {
        auto connection = data::sharedConnection(data::settings::PlannerConnection);
        // An item changed or removed meanwhile comes back as an outcome, not as an exception, so
        // the lambda still ends normally after the user has been told.
        planner::reportItemOutcome(data::diary::changeItem(*connection, m_item, meal, *amount, factor),
                                   tr("changed"), title());
    });
    if (done)
        close();
}
