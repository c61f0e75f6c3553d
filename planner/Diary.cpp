/*
 * Shows one day of the diary as a grid of items grouped by meal, with subtotals, and lets the user
 * move between days and change what is on them. The open day and the current meal live in the
 * database: an action writes there first, then ShowDay reads everything back and rebuilds the
 * grid, the totals, the split and the calendar marks. Form_Load has to fetch the connection before
 * anything is read. While ShowDay fills the widgets, m_showing mutes the handlers their signals
 * would reach. The rows lead back to m_items by index, so grid and vector must be replaced
 * together.
 */
#include "Diary.h"

#include "AddFood.h"
#include "DailyIntake.h"
#include "DayRange.h"
#include "DiaryCopy.h"
#include "DiaryItemEditor.h"
#include "DiaryOutcome.h"
#include "DiaryRange.h"
#include "EnergySplit.h"
#include "ExportPrompts.h"
#include "PlannerResults.h"
#include "Recipe.h"

#include "data/Connection.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/KeptSize.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QtMath>

#include <optional>

namespace {

using data::diary::Meal;

// Held by the cell in column 0 of each row: the index of the row's item in m_items, not the item's
// database id, or -1 on a subtotal row.
const int IdRole = Qt::UserRole;
// Also in column 0, on item and subtotal rows alike, so that selecting either one tells the meal.
const int MealRole = Qt::UserRole + 1;

// The form in which days go to and come from the data layer, such as 2024-03-05. It does not
// depend on the locale, unlike the long format of the date box.
QString dayText(const QDate& day) {
    return day.toString(Qt::ISODate);
}

// Read at a glance; the exact value is the cell's tooltip.
QString number(const std::optional<double>& value) {
    return value ? ui::readableNumberText(*value) : QStringLiteral("-");
}

// The flags leave out Qt::ItemIsEditable, so the text can be selected but not typed over. The
// caller hands the item to the grid, which owns it from setItem on.
QTableWidgetItem* cell(const QString& text, bool right = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A missing value shows as "-" and gets no tooltip, which keeps unknown apart from a real 0.
QTableWidgetItem* numberCell(const std::optional<double>& value) {
    QTableWidgetItem* item = cell(number(value), true);
    if (value)
        item->setToolTip(ui::valueText(data::Value(*value)));
    return item;
}

// Qt lets Enter press an auto-default button in a dialog; turning that off keeps Enter from
// setting off whichever button happens to have the focus.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    return made;
}

} // namespace

// Only builds the widgets and wires them. m_connection is still null here, so nothing in the
// constructor may read the day; that waits for Form_Load.
Diary::Diary(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("Diary"));
    ui::setUpWindow(this, title(), 10800, 8400, ui::Border::FixedSingle);
    // Unlike the design's windows, this one grows with what it shows.
    setWindowFlags(Qt::Window);
    setMinimumSize(ui::twips(6000), ui::twips(3600));
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so this lifts any maximum set before it.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFont(ui::uiFont(8.25));

    cmdPreviousDay = button(tr("Previous Day"), "cmdPreviousDay", this);
    cmdPreviousDay->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    dtpDay = new QDateEdit(this);
    dtpDay->setObjectName(QStringLiteral("dtpDay"));
    dtpDay->setCalendarPopup(true);
    dtpDay->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    dtpDay->setAccessibleName(tr("Day"));
    cmdNextDay = button(tr("Next Day"), "cmdNextDay", this);
    cmdNextDay->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    cmdToday = button(tr("&Today"), "cmdToday", this);

    // ShowDay fills the six columns by number, 0 for the meal to 5 for the energy, so the headers,
    // the stretched column and that code must change together.
    grdItems = new QTableWidget(0, 6, this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    grdItems->setAccessibleName(tr("Items of the day"));
    grdItems->setHorizontalHeaderLabels(
        {tr("Meal"), tr("Food"), tr("Portion"), tr("Amount"), tr("Grams"), tr("Energy (kcal)")});
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItems->verticalHeader()->hide();
    // The call without a column sets the mode of all sections, so it has to come before the one
    // that makes the food column stretch. Fixed columns get their widths from FitColumns.
    grdItems->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdItems->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItems->setWordWrap(false);
    // Cutting in the middle leaves the start and the end of a long food name readable; the cell's
    // tooltip has it whole.
    grdItems->setTextElideMode(Qt::ElideMiddle);

    lblTotals = new QLabel(this);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    splitView = new planner::EnergySplitView(this);
    splitView->setObjectName(QStringLiteral("EnergySplit"));
    splitView->setAccessibleName(tr("Energy split"));

    cmdAdd = button(tr("&Add..."), "cmdAdd", this);
    cmdEdit = button(tr("&Edit..."), "cmdEdit", this);
    cmdRemove = button(tr("Re&move"), "cmdRemove", this);
    cmdResults = button(tr("&Results"), "cmdResults", this);
    cmdIntake = button(tr("Daily &Intake"), "cmdIntake", this);
    cmdUndo = button(tr("&Undo"), "cmdUndo", this);
    cmdCopy = button(tr("&Copy..."), "cmdCopy", this);
    cmdRange = button(tr("Ran&ge..."), "cmdRange", this);
    cmdPrint = button(tr("&Print..."), "cmdPrint", this);
    cmdSaveRecipe = button(tr("&Save as Recipe..."), "cmdSaveRecipe", this);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);

    auto* navigator = new QHBoxLayout;
    navigator->addWidget(cmdPreviousDay);
    navigator->addWidget(dtpDay, 1);
    navigator->addWidget(cmdNextDay);
    navigator->addWidget(cmdToday);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {cmdAdd, cmdEdit, cmdRemove, cmdCopy, cmdUndo, cmdSaveRecipe})
        buttons->addWidget(each);
    // The window is as wide as the row of buttons needs to show every caption whole.
    for (QPushButton* each : {cmdAdd, cmdEdit, cmdRemove, cmdCopy, cmdUndo, cmdSaveRecipe, cmdResults,
                              cmdIntake, cmdRange, cmdPrint})
        each->setMinimumWidth(each->sizeHint().width());
    buttons->addStretch();
    buttons->addWidget(cmdResults);
    buttons->addWidget(cmdIntake);
    buttons->addWidget(cmdRange);
    buttons->addWidget(cmdPrint);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    layout->addWidget(grdItems, 1);
    layout->addWidget(lblTotals);
    layout->addWidget(splitView);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    // Asked only once the layout is filled, since the button row, with its minimum widths, decides
    // how wide the window must be. The larger of that and the 6000 twips above wins.
    setMinimumWidth(std::max(minimumWidth(), layout->minimumSize().width()));
    ui::keepSize(this);

    connect(cmdPreviousDay, &QPushButton::clicked, this, [this] { GoToDay(m_day.addDays(-1)); });
    connect(cmdNextDay, &QPushButton::clicked, this, [this] { GoToDay(m_day.addDays(1)); });
    connect(cmdToday, &QPushButton::clicked, this, [this] { GoToDay(QDate::currentDate()); });
    // The signal also comes when ShowDay sets the date itself. Without the check on m_showing,
    // that would open the day again and start a second ShowDay inside the first.
    connect(dtpDay, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (!m_showing)
            GoToDay(day);
    });
    // The calendar is made when it first drops down (making it takes longer than showing the
    // day), and marks the days from then on.
    dtpDay->installEventFilter(this);
    connect(grdItems, &QTableWidget::itemSelectionChanged, this, &Diary::grdItems_SelectionChanged);
    // A double click on a subtotal row does nothing, because cmdEdit_Click finds no item there.
    connect(grdItems, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, &Diary::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &Diary::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &Diary::cmdRemove_Click);
    connect(cmdResults, &QPushButton::clicked, this, &Diary::cmdResults_Click);
    connect(cmdIntake, &QPushButton::clicked, this, &Diary::cmdIntake_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &Diary::cmdUndo_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &Diary::cmdCopy_Click);
    connect(cmdRange, &QPushButton::clicked, this, &Diary::cmdRange_Click);
    connect(cmdPrint, &QPushButton::clicked, this, [] { planner::printWithPrompts(tr("Print Diary")); });
    connect(cmdSaveRecipe, &QPushButton::clicked, this, &Diary::cmdSaveRecipe_Click);
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &Diary::cmdUndo_Click);
    auto* remove = new QShortcut(QKeySequence::Delete, grdItems);
    // Limits Delete to when the grid itself has the focus, so that pressing it in the date box
    // does not remove an item.
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &Diary::cmdRemove_Click);
}

// The order matters: ShowDay reads through m_connection and uses m_meal to choose the row to
// select. Form_Unload undoes disableOpener.
void Diary::Form_Load() {
    m_connection = data::sharedConnection(data::settings::PlannerConnection);
    m_meal = data::diary::currentMeal(*m_connection);
    ShowDay();
    disableOpener();
}

void Diary::Form_Unload() {
    enableOpener();
}

// Reloads on activation only if the change mark differs from the one ShowDay kept, which spares a
// full rebuild on each switch of windows. The null check covers activation before Form_Load, and a
// disabled window does not reload. The event goes on to the base class in either case.
bool Diary::event(QEvent* event) {
    // Another window, program or the shell may have changed the day meanwhile.
    if (event->type() == QEvent::WindowActivate && m_connection && isEnabled())
        ui::reportFailures(title(), [&] {
            if (m_connection->changeMark() != m_shownMark)
                ShowDay();
        });
    return ui::Window::event(event);
}

// Shows the open day as stored, keeping the selected item (or meal) selected.
void Diary::ShowDay() {
    // Points into m_items, which is replaced below, so the id is copied now and the pointer must
    // not be used after that. The id finds the item again even if its row has moved.
    const data::diary::Item* selected = SelectedItem();
    const std::int64_t selectedId = selected ? selected->id : 0;
    const bool subtotalSelected = !selected && !grdItems->selectionModel()->selectedRows().isEmpty();
    const std::string open = data::diary::openDay(*m_connection);
    QDate day = QDate::fromString(QString::fromStdString(open), Qt::ISODate);
    // When the stored text is no valid date, today becomes the open day and is written back, so
    // that the database and this window agree on the day.
    if (!day.isValid()) {
        day = QDate::currentDate();
        data::diary::moveToDay(*m_connection, dayText(day).toStdString());
    }
    m_items = data::diary::dayItems(*m_connection, dayText(day).toStdString());
    data::diary::Totals totals = data::diary::dayTotals(*m_connection, dayText(day).toStdString());
    // A day without items shows zeros in the totals line, whatever dayTotals returned for it.
    if (m_items.empty())
        totals = {0.0, 0.0, 0.0, 0.0};

    // Set before the date box and the grid are touched: setDate and the row changes emit signals
    // whose handlers would otherwise open a day or store a meal halfway through the rebuild.
    m_showing = true;
    m_day = day;
    dtpDay->setDate(day);
    // Every row at once: one for each item, and one for each meal's subtotal.
    grdItems->setRowCount(0);
    grdItems->setRowCount(static_cast<int>(m_items.size() + std::size(data::diary::Meals)));
    int row = 0;
    QFont bold = grdItems->font();
    bold.setBold(true);
    int selectRow = -1;
    int firstOfMeal = -1;
    for (const Meal meal : data::diary::Meals) {
        double grams = 0;
        // Stays empty until an item with a known energy is met. Items of 120 and unknown give 120;
        // if all are unknown the subtotal shows "-".
        std::optional<double> energy;
        int items = 0;
        const QString mealName = QCoreApplication::translate("data::diary", data::diary::mealName(meal));
        // Each meal goes through all the items and takes its own, so the rows follow the order of
        // Meals while items within a meal keep their order in m_items.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const data::diary::Item& item = m_items[i];
            if (item.meal != meal)
                continue;
            grdItems->setItem(row, 0, cell(mealName));
            grdItems->setItem(row, 1, cell(QString::fromStdString(item.foodName)));
            grdItems->setItem(row, 2, cell(QString::fromStdString(item.portion)));
            grdItems->setItem(row, 3, cell(ui::valueText(data::Value(item.amount)), true));
            grdItems->setItem(row, 4, numberCell(item.grams()));
            grdItems->setItem(row, 5, numberCell(item.energy));
            grdItems->item(row, 1)->setToolTip(QString::fromStdString(item.foodName));
            // The index, not the row number: subtotal rows lie between the meals, so the two drift
            // apart after the first meal.
            grdItems->item(row, 0)->setData(IdRole, QVariant::fromValue(static_cast<qlonglong>(i)));
            grdItems->item(row, 0)->setData(MealRole, static_cast<int>(meal));
            grams += item.grams();
            if (item.energy)
                energy = energy.value_or(0) + *item.energy;
            ++items;
            if (item.id == selectedId)
                selectRow = row;
            // Remembers the first row of the current meal, the one to select if the item selected
            // before is gone, for example after it was removed.
            if (meal == m_meal && firstOfMeal < 0)
                firstOfMeal = row;
            ++row;
        }
        grdItems->setItem(row, 0, cell(mealName));
        grdItems->setItem(
            row, 1, cell(items == 1 ? tr("Subtotal of 1 item") : tr("Subtotal of %1 items").arg(items)));
        grdItems->setItem(row, 4, numberCell(grams));
        // A meal with no items has an energy of 0, while one whose items all lack an energy shows
        // "-".
        grdItems->setItem(row, 5, numberCell(items == 0 ? std::optional<double>(0) : energy));
        // Columns 2 and 3 have no item yet on a subtotal row, and item() returns null for them, so
        // they are given empty cells before the bold font is set.
        for (int column = 0; column < 6; ++column) {
            if (!grdItems->item(row, column))
                grdItems->setItem(row, column, cell({}));
            grdItems->item(row, column)->setFont(bold);
        }
        grdItems->item(row, 0)->setData(IdRole, QVariant::fromValue(qlonglong{-1}));
        grdItems->item(row, 0)->setData(MealRole, static_cast<int>(meal));
        // Takes the subtotal row when the meal has no items, or when a subtotal was selected
        // before the reload. With items in rows 3 and 4 and the subtotal in row 5, the choice is
        // 3, or 5 if a subtotal had been selected.
        if (meal == m_meal && (firstOfMeal < 0 || subtotalSelected))
            firstOfMeal = row;
        ++row;
    }
    lblTotals->setText(tr("Day: energy %1 kcal, protein %2 g, fat %3 g, carbohydrate %4 g")
                           .arg(number(totals.energy), number(totals.protein), number(totals.fat),
                                number(totals.carbohydrate)));
    splitView->setSplit(planner::plannerEnergySplit(*m_connection));
    FitColumns();
    grdItems->selectRow(selectRow >= 0 ? selectRow : firstOfMeal);
    // The items may have changed, so the marks are made anew, but only once the calendar has been
    // shown; asking for it earlier would create it.
    if (m_calendarShown)
        MarkDaysWithItems(day.year(), day.month());
    m_showing = false;
    // Called by hand because the selection signals were ignored during the rebuild. It sets the
    // buttons, and if the selected item now belongs to another meal, that meal becomes the current
    // one.
    grdItems_SelectionChanged();
    // Taken last, after the writes this method may make itself (moveToDay, setCurrentMeal), so
    // that they are not mistaken for a change from outside on the next activation.
    m_shownMark = m_connection->changeMark();
}

// Every column but the food's is as wide as its widest text. The header could fit them
// itself, but it asks each cell's delegate to lay its text out, which takes longer than
// reading the day.
void Diary::FitColumns() {
    // Subtotal rows are bold and so wider for the same text; both metrics are made once rather
    // than for each cell.
    QFont boldFont = grdItems->font();
    boldFont.setBold(true);
    const QFontMetricsF plain(grdItems->font());
    const QFontMetricsF bold(boldFont);
    // As the delegate measures a cell: its text, a margin each side, and the grid line.
    const int margins =
        2 * (grdItems->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdItems) + 1) +
        (grdItems->showGrid() ? 1 : 0);
    QHeaderView* header = grdItems->horizontalHeader();
    for (int column = 0; column < grdItems->columnCount(); ++column) {
        if (header->sectionResizeMode(column) == QHeaderView::Stretch)
            continue;
        // Starting from the header's own hint keeps the caption whole when every cell below it is
        // narrower.
        int width = header->sectionSizeHint(column);
        for (int row = 0; row < grdItems->rowCount(); ++row)
            if (const QTableWidgetItem* item = grdItems->item(row, column); item && !item->text().isEmpty()) {
                const QFontMetricsF& metrics = item->font().bold() ? bold : plain;
                // Rounded up so that no fraction of a pixel cuts the text. With a frame margin of
                // 2 and the grid shown, margins is 2 * (2 + 1) + 1 = 7, and a text 41.2 wide needs
                // 42 + 7 = 49.
                width = std::max(width, qCeil(metrics.horizontalAdvance(item->text())) + margins);
            }
        header->resizeSection(column, width);
    }
}

// Works in two steps: when the date box gains a child widget, this filter is put on that child
// too; when such a child is first shown, the calendar is connected and marked. Events are only
// watched, and go on to the base class.
bool Diary::eventFilter(QObject* watched, QEvent* event) {
    // The calendar's popup is a child of the date box, made when it first drops down.
    if (watched == dtpDay && event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
    } else if (watched != dtpDay && event->type() == QEvent::Show && !m_calendarShown) {
        // Makes this branch run once, so currentPageChanged is connected a single time. It also
        // tells ShowDay that there is a calendar to mark.
        m_calendarShown = true;
        QCalendarWidget* calendar = dtpDay->calendarWidget();
        connect(calendar, &QCalendarWidget::currentPageChanged, this,
                [this](int year, int month) { ui::skipFailures([&] { MarkDaysWithItems(year, month); }); });
        // The signal comes only when the page changes, so the month already on view has to be
        // marked here.
        ui::skipFailures([&] { MarkDaysWithItems(calendar->yearShown(), calendar->monthShown()); });
    }
    return ui::Window::eventFilter(watched, event);
}

// Call only once the calendar has been shown, since calendarWidget() would otherwise create it.
void Diary::MarkDaysWithItems(int year, int month) {
    QCalendarWidget* calendar = dtpDay->calendarWidget();
    const QDate first(year, month, 1);
    // A null date clears the formats of all dates, so days that no longer hold items lose their
    // mark.
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setFontUnderline(true);
    // A calendar page also shows days of the neighbouring months, so the query reaches beyond the
    // month at both ends: for March 2024, from February 23 to April 15.
    const auto days = data::diary::daysWithItems(*m_connection, dayText(first.addDays(-7)).toStdString(),
                                                 dayText(first.addMonths(1).addDays(14)).toStdString());
    for (const std::string& day : days)
        calendar->setDateTextFormat(QDate::fromString(QString::fromStdString(day), Qt::ISODate), marked);
}

// The new day is stored before ShowDay, which takes no date but shows whichever day the database
// has open. The status text is cleared because it speaks of an action on the day being left.
void Diary::GoToDay(const QDate& day) {
    if (!day.isValid())
        return;
    ui::reportFailures(title(), [&] {
        data::diary::moveToDay(*m_connection, dayText(day).toStdString());
        lblStatus->clear();
        ShowDay();
    });
}

// The pointer leads into m_items and holds only until the next ShowDay. The -1 of a subtotal row
// fails the range check and gives null.
const data::diary::Item* Diary::SelectedItem() const {
    const auto rows = grdItems->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    const qlonglong index = grdItems->item(rows.front().row(), 0)->data(IdRole).toLongLong();
    return index >= 0 && index < static_cast<qlonglong>(m_items.size()) ? &m_items[index] : nullptr;
}

// Subtotal rows carry their meal too, so selecting one is a way to choose a meal that has no
// items. With nothing selected, the current meal stands.
Meal Diary::SelectedMeal() const {
    const auto rows = grdItems->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return m_meal;
    return static_cast<Meal>(grdItems->item(rows.front().row(), 0)->data(MealRole).toInt());
}

// Runs on each change of selection and at the end of ShowDay. Besides enabling the buttons that
// need an item or a day with items, it stores the selected row's meal as the current one.
void Diary::grdItems_SelectionChanged() {
    if (m_showing)
        return;
    const bool item = SelectedItem() != nullptr;
    cmdEdit->setEnabled(item);
    cmdRemove->setEnabled(item);
    cmdResults->setEnabled(!m_items.empty());
    cmdIntake->setEnabled(!m_items.empty());
    cmdCopy->setEnabled(!m_items.empty());
    cmdSaveRecipe->setEnabled(!m_items.empty());
    const Meal meal = SelectedMeal();
    if (meal == m_meal)
        return;
    ui::reportFailures(title(), [&] {
        // m_meal changes only after the write has succeeded; after a failure it still differs from
        // the selected meal, so the next selection in that meal tries again.
        data::diary::setCurrentMeal(*m_connection, meal);
        m_meal = meal;
    });
}

void Diary::cmdAdd_Click() {
    // Each item added takes the current meal (the planner's trigger gives it).
    ui::reportFailures(title(), [&] {
        auto* add = ui::Window::open<AddFood>(this);
        // Redraws after each item while the window stays open; the connection to unloaded redraws
        // once more when it closes.
        connect(add, &AddFood::itemAdded, this,
                [this] { ui::reportFailures(title(), [this] { ShowDay(); }); });
        connect(add, &ui::Window::unloaded, this,
                [this] { ui::reportFailures(title(), [this] { ShowDay(); }); });
    });
}

void Diary::cmdEdit_Click() {
    const data::diary::Item* item = SelectedItem();
    if (!item)
        return;
    ui::reportFailures(title(), [&] {
        auto* editor = ui::Window::open<DiaryItemEditor>(this, *item);
        connect(editor, &ui::Window::unloaded, this,
                [this] { ui::reportFailures(title(), [this] { ShowDay(); }); });
    });
}

// Reached from the button and from the Delete key, which also works on a subtotal row; there it
// returns without doing anything.
void Diary::cmdRemove_Click() {
    const data::diary::Item* item = SelectedItem();
    if (!item)
        return;
    ui::reportFailures(title(), [&] {
        // The item is a reference into m_items, so the removal and its report must be finished
        // before ShowDay replaces the vector.
        planner::reportItemOutcome(data::diary::removeItem(*m_connection, *item), tr("removed"), title());
        ShowDay();
    });
}

void Diary::cmdResults_Click() {
    ui::reportFailures(title(), [&] { ui::Window::open<PlannerResults>(this); });
}

void Diary::cmdIntake_Click() {
    ui::reportFailures(title(), [&] { ui::Window::open<DailyIntake>(this); });
}

void Diary::cmdRange_Click() {
    ui::reportFailures(title(), [&] {
        auto* range = ui::Window::open<DiaryRange>(this, m_day);
        // The results open only when the range window reports a choice; closing it without one
        // opens nothing.
        connect(range, &DiaryRange::chosen, this, [this](const planner::DayRange& days) {
            ui::reportFailures(title(), [&] { ui::Window::open<PlannerResults>(this, days); });
        });
    });
}

void Diary::cmdUndo_Click() {
    ui::reportFailures(title(), [&] {
        const std::optional<data::diary::Undone> undone = data::diary::undo(*m_connection);
        if (!undone) {
            ui::beep();
            lblStatus->setText(tr("There is nothing to undo."));
            return;
        }
        // Names the day because the change undone may belong to another day than the one shown.
        const QString change =
            tr("%1 of %2 undone")
                .arg(QCoreApplication::translate("data::diary", undone->action.c_str()),
                     planner::dateText(QDate::fromString(QString::fromStdString(undone->day), Qt::ISODate)));
        // The sign chooses the wording: 3 items before and 5 after give 2, "2 items back"; 4
        // before and 3 after give -1, "1 item taken out". With an equal count, only the change
        // itself is named.
        const long long back = undone->itemsAfter - undone->itemsBefore;
        if (back > 0)
            lblStatus->setText(change +
                               (back == 1 ? tr(": 1 item back.") : tr(": %1 items back.").arg(back)));
        else if (back < 0)
            lblStatus->setText(
                change + (back == -1 ? tr(": 1 item taken out.") : tr(": %1 items taken out.").arg(-back)));
        else
            lblStatus->setText(change + QLatin1Char('.'));
        // Reloads the open day and does not go to the day of the undone change. ShowDay leaves
        // lblStatus alone, so the message stays.
        ShowDay();
    });
}

void Diary::cmdCopy_Click() {
    ui::reportFailures(title(), [&] {
        auto* copy = ui::Window::open<DiaryCopy>(this, m_day);
        // The copy may have changed the day on view, so it is read again when that window closes.
        connect(copy, &ui::Window::unloaded, this,
                [this] { ui::reportFailures(title(), [this] { ShowDay(); }); });
    });
}

void Diary::cmdSaveRecipe_Click() {
    ui::reportFailures(title(), [&] {
        auto* recipe = ui::Window::open<Recipe>(this);
        // The recipe starts from the items as last shown, those of all meals and not just the
        // selected one.
        recipe->startFromDay(m_items);
    });
}
