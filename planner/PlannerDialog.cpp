#include "PlannerDialog.h"

#include "AddFood.h"
#include "PlannerDetails.h"
#include "PlannerResults.h"

#include "data/Connection.h"
#include "data/PlannerTotals.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

QString title() {
    return PlannerDialog::tr("Meal Planner");
}

using ui::Kind;

const ui::Control Rows[] = {
    // The platform font runs wider than the one these places were made for: the heading
    // stays whole.
    {.name = "Label1",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDialog", "Meal Planner"),
     .place = {1320, 120, 1935, 375},
     .font = {13.5, true},
     .grow = {ui::Unbounded, 375}},
    {.name = "Label2", .kind = Kind::Label, .place = {360, 840, 3975, 855}, .traits = ui::Wrap | ui::TopLeft},
    {.name = "Label3",
     .kind = Kind::Label,
     .caption = QT_TRANSLATE_NOOP("PlannerDialog", "Number of items: 0"),
     .place = {1080, 1920, 2055, 255}},
    {.name = "cmdButton_0",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDialog", "&Add/Edit"),
     .place = {240, 2640, 1215, 375},
     .tab = 0},
    {.name = "cmdButton_1",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDialog", "&Clear/Delete"),
     .place = {1680, 2640, 1215, 375},
     .tab = 1},
    {.name = "cmdButton_2",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("PlannerDialog", "&View Results"),
     .place = {3120, 2640, 1215, 375},
     .tab = 2},
};

const ui::Form Layout{.name = "PlannerDialog",
                      .caption = QT_TRANSLATE_NOOP("PlannerDialog", "Add/Edit"),
                      .width = 4680,
                      .height = 3195,
                      .border = ui::Border::FixedDialog,
                      .font = {8.25},
                      .controls = Rows};

} // namespace

PlannerDialog::PlannerDialog(QWidget* opener)
    : ui::Window(opener)
    , m_itemCount(data::settings::PlannerConnection, data::queries::plannerRowCount()) {
    const ui::Controls controls = ui::buildForm(this, Layout);
    Label1 = controls.get<QLabel>(QStringLiteral("Label1"));
    Label2 = controls.get<QLabel>(QStringLiteral("Label2"));
    Label3 = controls.get<QLabel>(QStringLiteral("Label3"));
    for (int i = 0; i < 3; ++i) {
        cmdButton[i] = controls.get<QPushButton>(QStringLiteral("cmdButton_%1").arg(i));
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }

    // Ctrl+N finds a food and adds it, without the editor's three lists.
    auto* addFood = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(addFood, &QShortcut::activated, this, &PlannerDialog::cmdAddFood_Click);
}

void PlannerDialog::Form_Load() {
    disableOpener();
    CountRecords();
    Label2->setText(tr("The meal planner is a simple table to quickly calculate overall nutrient values  "
                       "of a list of items. Data is not saved as a specific record, therefore previous "
                       "calculations need to be cleared or overwritten."));
    // In the platform font the description may need another line: it may take the room
    // above the count.
    const int wrapped = std::min(Label2->heightForWidth(Label2->width()), Label3->y() - Label2->y());
    Label2->resize(Label2->width(), std::max(Label2->height(), wrapped));
}

void PlannerDialog::Form_Unload() {
    enableOpener();
}

void PlannerDialog::CountRecords() {
    // The count needs no rows: reading a long list into a snapshot only to count it would
    // make every recount slow. Held in 64 bits, so a list past 32,767 rows shows its true size.
    m_itemCount.refresh();
    const std::int64_t count = m_itemCount.recordset().field(0).toInteger();
    Label3->setText(tr("Number of items: %1").arg(count));
    cmdButton[1]->setEnabled(count != 0);
    cmdButton[2]->setEnabled(count != 0);
}

void PlannerDialog::cmdButton_Click(int index) {
    ui::reportFailures(title(), [&] {
        if (index == 0) {
            // The editor changes the list: the count follows when it closes.
            recountWhenClosed(ui::Window::open<PlannerDetails>(this));
        } else if (index == 1) {
            // One statement in one transaction, not a delete per row: the list is emptied at
            // once, however long, and a failure leaves it whole rather than half emptied.
            data::clearPlanner(*data::sharedConnection(data::settings::PlannerConnection));
            CountRecords();
        } else if (index == 2) {
            ui::Window::open<PlannerResults>(this);
        }
    });
}

void PlannerDialog::cmdAddFood_Click() {
    ui::reportFailures(title(), [&] {
        // The window adds to the list: the count follows when it closes.
        recountWhenClosed(ui::Window::open<AddFood>(this));
    });
}

void PlannerDialog::recountWhenClosed(ui::Window* window) {
    connect(window, &ui::Window::unloaded, this,
            [this] { ui::reportFailures(title(), [this] { CountRecords(); }); });
}
