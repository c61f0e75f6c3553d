/*
 * Lets the user copy one day's diary items, or a single meal of them, to another day. The
 * constructor builds the controls and wires the buttons, and the source day is fixed there in
 * m_from, while the meal, the target day and the add or replace choice are read from the controls
 * when OK is clicked. The copying itself is done by data::diary::copyItems on the shared planner
 * connection. Cancel closes the window without touching the data.
 */
#include "DiaryCopy.h"

#include "data/Connection.h"
#include "data/Diary.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

DiaryCopy::DiaryCopy(QWidget* opener, QDate from)
    : ui::Window(opener)
    , m_from(from) {
    setObjectName(QStringLiteral("DiaryCopy"));
    ui::setUpWindow(this, title(), 6000, 2700, ui::Border::FixedDialog);
    // These are Qt's default limits. They lift any fixed size the window was given, so the
    // layout's own minimum applies and longer translated texts still fit.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFont(ui::uiFont(8.25));

    cboWhat = new QComboBox(this);
    cboWhat->setObjectName(QStringLiteral("cboWhat"));
    // The item data 0 stands for the whole day and is tested in cmdOK_Click, so no meal may have
    // the value 0.
    cboWhat->addItem(tr("The whole day"), 0);
    for (const data::diary::Meal meal : data::diary::Meals)
        cboWhat->addItem(QCoreApplication::translate("data::diary", data::diary::mealName(meal)),
                         static_cast<int>(meal));
    dtpTo = new QDateEdit(from.addDays(1), this);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    dtpTo->setCalendarPopup(true);
    dtpTo->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    // Radio buttons with the same parent exclude each other, which is why reading optReplace alone
    // settles the choice later.
    optAdd = new QRadioButton(tr("&Add to that day's items"), this);
    optAdd->setObjectName(QStringLiteral("optAdd"));
    optAdd->setChecked(true);
    optReplace = new QRadioButton(tr("&Replace that day's items"), this);
    optReplace->setObjectName(QStringLiteral("optReplace"));
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Copy:"), cboWhat);
    form->addRow(tr("&To:"), dtpTo);
    form->addRow(QString(), optAdd);
    form->addRow(QString(), optReplace);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &DiaryCopy::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void DiaryCopy::Form_Load() {
    disableOpener();
}

void DiaryCopy::Form_Unload() {
    enableOpener();
}

void DiaryCopy::cmdOK_Click() {
    const int what = cboWhat->currentData().toInt();
    const std::optional<data::diary::Meal> meal =
        what == 0 ? std::nullopt : std::optional(static_cast<data::diary::Meal>(what));
    const QDate to = dtpTo->date();
    const bool done = ui::reportFailures(title(), [&] {
        auto connection = data::sharedConnection(data::settings::PlannerConnection);
        // Both days go as ISO year-month-day text, independent of the locale used for display.
        const long long copied =
            data::diary::copyItems(*connection, m_from.toString(Qt::ISODate).toStdString(), meal,
                                   to.toString(Qt::ISODate).toStdString(), optReplace->isChecked());
        ui::message((copied == 1 ? tr("1 item copied to %2.") : tr("%1 items copied to %2."))
                        .arg(copied)
                        .arg(QLocale().toString(to, QLocale::LongFormat)),
                    ui::Icon::Information, title());
    });
    // After a reported failure the window stays open with the choices intact, ready for another
    // try.
    if (done)
        close();
}
