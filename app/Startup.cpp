#include "Startup.h"

#include "About.h"
#include "LabelFit.h"
#include "Search.h"

#include "planner/PlannerDialog.h"
#include "reference/Reference.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/Pointer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false); // no default button: Enter in the text box does nothing
    return button;
}

} // namespace

Startup::Startup(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("Startup"));
    ui::setUpWindow(this, QStringLiteral("Velora's Diet Database"), 7530, 2955, ui::Border::FixedDialog);
    setFont(ui::uiFont(8.25));

    Title = makeLabel(this, QStringLiteral("Title"), QStringLiteral("Velora's Diet Database"));
    Title->setWordWrap(false);
    Title->setFont(ui::uiFont(13.5, true, true));
    ui::place(Title, 1800, 120, 3135, 495);
    growToFit(Title, 6360 - 120 - 1800, 495); // up to the About button

    const QString captions[] = {QStringLiteral("&Reference"), QStringLiteral("&Planner"),
                                QStringLiteral("&Search")};
    for (int i = 0; i < 3; ++i) {
        cmdButton[i] = makeButton(this, QStringLiteral("cmdButton_%1").arg(i), captions[i]);
        ui::place(cmdButton[i], 360, 960 + 600 * i, 1215, 375);
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }

    Labels[0] =
        makeLabel(this, QStringLiteral("Labels_0"),
                  QStringLiteral("Finds the general nutrient values of food depending on the categories "
                                 "and items selected. A multi-select list box determines which results "
                                 "are shown."));
    ui::place(Labels[0], 1800, 960, 5295, 375);
    const int referenceTextHeight = growToFit(Labels[0], 5295, 1560 - 960); // down to the planner's row
    Labels[1] = makeLabel(this, QStringLiteral("Labels_1"),
                          QStringLiteral("Quickly calculates the nutrient values of listed items. Useful for "
                                         "calculating nutrient values prior to consumption or cooking."));
    ui::place(Labels[1], 1800, 1560, 5415, 495);
    const int plannerTextHeight = growToFit(Labels[1], 5415, 2160 - 1560 - 60);
    levelWithButton(Labels[0], referenceTextHeight, cmdButton[0], 1560 - 60);
    levelWithButton(Labels[1], plannerTextHeight, cmdButton[1], 2160 - 60);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // No caption label stands beside it; the search button names what it holds.
    Text1->setAccessibleName(QStringLiteral("Search item"));
    ui::place(Text1, 1800, 2160, 3735, 375);

    cmdClear = makeButton(this, QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    ui::place(cmdClear, 5760, 2160, 1095, 375);
    connect(cmdClear, &QPushButton::clicked, this, &Startup::cmdClear_Click);

    cmdAbout = makeButton(this, QStringLiteral("cmdAbout"), QStringLiteral("&About"));
    ui::place(cmdAbout, 6360, 120, 975, 375);
    connect(cmdAbout, &QPushButton::clicked, this, &Startup::cmdAbout_Click);

    setTabOrder(cmdButton[0], cmdButton[1]);
    setTabOrder(cmdButton[1], cmdButton[2]);
    setTabOrder(cmdButton[2], Text1);
    setTabOrder(Text1, cmdClear);
    setTabOrder(cmdClear, cmdAbout);
    cmdButton[0]->setFocus();
}

void Startup::Form_Load() {
    Text1->clear();
}

void Startup::cmdButton_Click(int Index) {
    ui::reportFailures(ui::ProgramTitle, [&] {
        if (Index == 0) {
            ui::HourglassScope hourglass;
            ui::Window::open<Reference>(this);
            hourglass.handOver(); // the reference window ends it when it becomes active
        }
        if (Index == 1)
            ui::Window::open<PlannerDialog>(this);
        if (Index == 2) {
            if (Text1->text().isEmpty()) {
                ui::beep();
                ui::message(QStringLiteral("Please enter a search item first."), ui::Icon::Exclamation,
                            QStringLiteral("Search Database"));
                return;
            }
            Search::RunFoodSearch(this, Text1->text(), datSearch);
        }
    });
}

void Startup::cmdClear_Click() {
    Text1->clear();
}

void Startup::cmdAbout_Click() {
    ui::reportFailures(ui::ProgramTitle, [&] { ui::Window::open<About>(this); });
}
