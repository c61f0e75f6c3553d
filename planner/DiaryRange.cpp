/*
 * Asks for a first and last day, checks them and hands the counted range on through the chosen
 * signal. The checks in cmdOK_Click run from cheap to costly: the order of the days first, then
 * planner::countDays on the database, then whether any day holds items. Each failed check returns
 * early, so the window stays open and chosen is not emitted.
 */
#include "DiaryRange.h"

#include "data/Connection.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>

namespace {

// The parent owns the box, so the caller need not delete it. The name must be Latin-1 text.
QDateEdit* dateBox(const QDate& day, const char* name, QWidget* parent) {
    auto* box = new QDateEdit(day, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCalendarPopup(true);
    box->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    return box;
}

} // namespace

DiaryRange::DiaryRange(QWidget* opener, QDate last)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("DiaryRange"));
    ui::setUpWindow(this, title(), 5400, 1800, ui::Border::FixedDialog);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFont(ui::uiFont(8.25));

    // A week up to the day shown, at first.
    dtpFirst = dateBox(last.addDays(-6), "dtpFirst", this);
    dtpLast = dateBox(last, "dtpLast", this);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(tr("&First day:"), dtpFirst);
    form->addRow(tr("&Last day:"), dtpLast);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &DiaryRange::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void DiaryRange::Form_Load() {
    disableOpener();
}

void DiaryRange::Form_Unload() {
    enableOpener();
}

void DiaryRange::cmdOK_Click() {
    const QDate first = dtpFirst->date();
    const QDate last = dtpLast->date();
    // Equal days pass and make a range of one day.
    if (last < first) {
        ui::message(tr("The last day must not be before the first."), ui::Icon::Exclamation, title());
        return;
    }
    // Stays empty when countDays throws, and this is how the code below recognises a failure that
    // reportFailures has dealt with.
    std::optional<planner::DayRange> range;
    ui::reportFailures(title(), [&] {
        range = planner::countDays(*data::sharedConnection(data::settings::PlannerConnection), first, last);
    });
    if (!range)
        return;
    if (range->daysWithItems == 0) {
        ui::message(tr("No day of %1 holds items.").arg(planner::rangeText(first, last)),
                    ui::Icon::Exclamation, title());
        return;
    }
    // Closing comes first, so a directly connected slot runs after close() has returned. The range
    // is a local variable and does not depend on the window's controls.
    close();
    emit chosen(*range);
}
