#include "PlannerDialog.h"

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

#include <algorithm>

namespace {

const QString Title = QStringLiteral("Meal Planner");

} // namespace

PlannerDialog::PlannerDialog(QWidget* opener)
    : ui::Window(opener)
    , m_itemCount(data::settings::PlannerConnection, data::queries::plannerRowCount()) {
    setObjectName(QStringLiteral("PlannerDialog"));
    ui::setUpWindow(this, QStringLiteral("Add/Edit"), 4680, 3195, ui::Border::FixedDialog);
    setFont(ui::uiFont(8.25));

    Label1 = new QLabel(QStringLiteral("Meal Planner"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ui::uiFont(13.5, true));
    ui::place(Label1, 1320, 120, 1935, 375);
    // The platform font runs wider than the one these places were made for: keep the
    // heading whole.
    Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::place(Label2, 360, 840, 3975, 855);

    Label3 = new QLabel(QStringLiteral("Number of items: 0"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ui::place(Label3, 1080, 1920, 2055, 255);

    const std::array<QString, 3> captions{QStringLiteral("Add/Edit"), QStringLiteral("Clear/Delete"),
                                          QStringLiteral("View Results")};
    for (int i = 0; i < 3; ++i) {
        cmdButton[i] = new QPushButton(captions[i], this);
        cmdButton[i]->setObjectName(QStringLiteral("cmdButton_%1").arg(i));
        ui::place(cmdButton[i], 240 + 1440 * i, 2640, 1215, 375);
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    setTabOrder(cmdButton[0], cmdButton[1]);
    setTabOrder(cmdButton[1], cmdButton[2]);
}

void PlannerDialog::Form_Load() {
    disableOpener();
    CountRecords();
    Label2->setText(QStringLiteral("The meal planner is a simple ") +
                    QStringLiteral("table to quickly calculate overall nutrient values  ") +
                    QStringLiteral("of a list of items. Data is not saved as a specific record, ") +
                    QStringLiteral("therefore previous calculations need to be cleared or ") +
                    QStringLiteral("overwritten."));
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
    Label3->setText(QStringLiteral("Number of items: ") + QString::number(count));
    cmdButton[1]->setEnabled(count != 0);
    cmdButton[2]->setEnabled(count != 0);
}

void PlannerDialog::cmdButton_Click(int index) {
    ui::reportFailures(Title, [&] {
        if (index == 0) {
            // The editor changes the list: the count follows when it closes.
            auto* details = ui::Window::open<PlannerDetails>(this);
            connect(details, &ui::Window::unloaded, this,
                    [this] { ui::reportFailures(Title, [this] { CountRecords(); }); });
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
