/*
 * Lists the user's foods and recipes in a table and runs the edit, copy, delete, export and import
 * commands. showFoods fills m_foods and the table in the same order, so a row number is also an
 * index into m_foods, and selectedFood relies on that to turn the selection into a food.
 * Duplicating, deleting and importing reload the list at once, editing when the editor's window
 * unloads. Each reload replaces m_foods, which ends the life of the pointers selectedFood gave out
 * before.
 */
#include "MyFoods.h"

#include "Food.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/OwnFoodFile.h"
#include "data/Settings.h"
#include "planner/Recipe.h"
#include "planner/TotalsExport.h"
#include "ui/Dialogs.h"
#include "ui/KeptSize.h"
#include "ui/Layout.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    // With auto-default off, no button made here becomes a dialog's default that Enter would
    // press.
    made->setAutoDefault(false);
    return made;
}

// Only exactly 1 takes the singular; 0 gives "0 days", which the delete question shows for a food
// that is held in recipes but not planned.
QString days(std::size_t number) {
    return number == 1 ? MyFoods::tr("%1 day").arg(number) : MyFoods::tr("%1 days").arg(number);
}

QString recipes(std::size_t number) {
    return number == 1 ? MyFoods::tr("%1 recipe").arg(number) : MyFoods::tr("%1 recipes").arg(number);
}

QString foods(std::size_t number) {
    return number == 1 ? MyFoods::tr("%1 food").arg(number) : MyFoods::tr("%1 foods").arg(number);
}

QStringList fileFilters() {
    return {MyFoods::tr("CSV (*.csv)"), MyFoods::tr("All files (*)")};
}
// So many refused lines are named in the box; the count says how many more there are.
constexpr std::size_t RefusalsShown = 20;

data::Connection& connection() {
    return *data::sharedConnection(data::settings::PlannerConnection);
}

} // namespace

MyFoods::MyFoods(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("MyFoods"));
    ui::setUpWindow(this, title(), 6600, 5400, ui::Border::Sizable);
    setFont(ui::uiFont(8.25));

    grdFoods = new QTableWidget(0, 2, this);
    grdFoods->setObjectName(QStringLiteral("grdFoods"));
    grdFoods->setAccessibleName(title());
    grdFoods->setHorizontalHeaderLabels({tr("Name"), tr("Kind")});
    grdFoods->verticalHeader()->hide();
    grdFoods->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdFoods->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grdFoods->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFoods->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFoods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons instead of walking from cell to cell.
    grdFoods->setTabKeyNavigation(false);
    grdFoods->setWordWrap(false);
    cmdEdit = button(tr("&Edit..."), "cmdEdit", this);
    cmdDuplicate = button(tr("D&uplicate"), "cmdDuplicate", this);
    cmdDelete = button(tr("&Delete"), "cmdDelete", this);
    cmdExport = button(tr("E&xport..."), "cmdExport", this);
    cmdImport = button(tr("&Import..."), "cmdImport", this);
    cmdClose = button(tr("&Close"), "cmdClose", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDuplicate);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdFoods, 1);
    layout->addLayout(buttons);
    ui::keepSize(this);

    connect(grdFoods, &QTableWidget::itemSelectionChanged, this, &MyFoods::grdFoods_SelectionChanged);
    // The double-click has already selected its row, so cmdEdit_Click needs no cell and finds the
    // food through selectedFood.
    connect(grdFoods, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, &MyFoods::cmdEdit_Click);
    connect(cmdDuplicate, &QPushButton::clicked, this, &MyFoods::cmdDuplicate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &MyFoods::cmdDelete_Click);
    connect(cmdExport, &QPushButton::clicked, this, &MyFoods::cmdExport_Click);
    connect(cmdImport, &QPushButton::clicked, this, &MyFoods::cmdImport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void MyFoods::Form_Load() {
    // The list is read before the opener is disabled, so an exception while reading leaves the
    // opener enabled.
    showFoods();
    disableOpener();
}

void MyFoods::Form_Unload() {
    enableOpener();
}

void MyFoods::showFoods() {
    // The selection is remembered by code, not by row, since a renamed, added or deleted food can
    // shift the rows. It must be taken before m_foods is replaced on the next line.
    const std::int64_t selected = selectedFood() ? selectedFood()->code : 0;
    m_foods = data::myFoods(connection());
    grdFoods->setRowCount(static_cast<int>(m_foods.size()));
    // An empty list selects nothing (-1). Otherwise the first row is the fallback, used when the
    // remembered code is gone, as after a delete.
    int current = m_foods.empty() ? -1 : 0;
    for (int row = 0; row < grdFoods->rowCount(); ++row) {
        const data::MyFood& food = m_foods[static_cast<std::size_t>(row)];
        grdFoods->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(food.name)));
        grdFoods->setItem(row, 1, new QTableWidgetItem(food.recipe ? tr("Recipe") : tr("Food")));
        if (food.code == selected)
            current = row;
    }
    if (current >= 0)
        grdFoods->selectRow(current);
    // Called directly as well, because selecting a row that is already selected sends no signal
    // and an empty list selects none; the buttons must match the new list in both cases.
    grdFoods_SelectionChanged();
}

const data::MyFood* MyFoods::selectedFood() const {
    const QList<QModelIndex> rows = grdFoods->selectionModel()->selectedRows();
    // showFoods replaces m_foods before it resizes the table, so for a moment the table can have
    // more rows than there are foods; a row past the end counts as no selection.
    if (rows.isEmpty() || rows.front().row() >= static_cast<int>(m_foods.size()))
        return nullptr;
    return &m_foods[static_cast<std::size_t>(rows.front().row())];
}

void MyFoods::grdFoods_SelectionChanged() {
    const bool any = selectedFood() != nullptr;
    for (QPushButton* each : {cmdEdit, cmdDuplicate, cmdDelete})
        each->setEnabled(any);
}

void MyFoods::cmdEdit_Click() {
    const data::MyFood* food = selectedFood();
    if (!food)
        return;
    // A copy, because food points into m_foods and would dangle after a reload.
    const data::MyFood chosen = *food;
    ui::reportFailures(title(), [&] {
        ui::Window* window = nullptr;
        if (chosen.recipe) {
            auto* recipe = ui::Window::open<Recipe>(this);
            window = recipe;
            recipe->editRecipe(chosen.code);
        } else {
            auto* edited = ui::Window::open<Food>(this);
            window = edited;
            edited->editFood(chosen.code);
        }
        // The reload can run long after this method has returned, outside the reportFailures
        // around it, and so has one of its own. With this window as the context object, the
        // connection ends when the window is destroyed. If editFood throws, the connection is not
        // made.
        connect(window, &ui::Window::unloaded, this,
                [this] { ui::reportFailures(title(), [this] { showFoods(); }); });
    });
}

void MyFoods::cmdDuplicate_Click() {
    const data::MyFood* food = selectedFood();
    if (!food)
        return;
    const std::int64_t code = food->code;
    ui::reportFailures(title(), [&] {
        const std::int64_t copy = data::duplicateOwnFood(connection(), code);
        // The reload puts the selection back on the original; the loop then looks for the copy by
        // its code, as its row depends on the order of the list, and moves the selection there.
        showFoods();
        for (std::size_t row = 0; row < m_foods.size(); ++row)
            if (m_foods[row].code == copy)
                grdFoods->selectRow(static_cast<int>(row));
    });
}

void MyFoods::cmdDelete_Click() {
    const data::MyFood* food = selectedFood();
    if (!food)
        return;
    const data::MyFood chosen = *food;
    ui::reportFailures(title(), [&] {
        const data::FoodUse use = data::foodUse(connection(), chosen.code);
        const QString name = QString::fromStdString(chosen.name);
        // A food used nowhere gets the short question. With 2 days and no recipes the long one
        // reads "is planned on 2 days and held in 0 recipes". The three texts go into a single arg
        // call, which replaces all markers in one pass, so a "%2" within a food's name stays as it
        // is.
        const QString question =
            use.days + use.recipes == 0
                ? tr("Delete \"%1\"?").arg(name)
                : tr("\"%1\" is planned on %2 and held in %3. Delete it, and take it out of them?")
                      .arg(name, days(use.days), recipes(use.recipes));
        if (ui::message(question, ui::Icon::Question, title(), ui::Buttons::YesNo, ui::Answer::No) !=
            ui::Answer::Yes)
            return;
        data::deleteOwnFood(connection(), chosen.code);
        showFoods();
    });
}

void MyFoods::cmdExport_Click() {
    const QString caption = tr("Export My Foods");
    const QStringList filters = fileFilters();
    QString filter = filters.front();
    const QString path =
        ui::dialogs().saveFile(caption, QDir::homePath() + QStringLiteral("/My foods.csv"), filters, filter);
    if (path.isEmpty())
        return;
    ui::reportFailures(caption, [&] {
        // The whole text is built in memory before writeFile is called, so a failure to read the
        // foods comes before the chosen file is touched.
        const std::string file = data::ownFoodFile(connection());
        planner::writeFile(path, [&](QIODevice& device) {
            // QIODevice::write returns the number of bytes it took, or -1 on an error; anything
            // other than the full size gives false.
            return device.write(file.data(), static_cast<qint64>(file.size())) ==
                   static_cast<qint64>(file.size());
        });
    });
}

void MyFoods::cmdImport_Click() {
    const QString caption = tr("Import My Foods");
    const QString path = ui::dialogs().openFile(caption, QDir::homePath(), fileFilters());
    if (path.isEmpty())
        return;
    ui::reportFailures(caption, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw data::Error(tr("Cannot read \"%1\": %2.").arg(path, file.errorString()).toStdString());
        const QByteArray bytes = file.readAll();
        // The string_view points into bytes without copying them, so bytes must live until the
        // import has returned.
        const data::OwnFoodImport result = data::importOwnFoods(
            connection(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        showFoods();
        QString text =
            tr("%1 imported from \"%2\".").arg(foods(result.imported), QDir::toNativeSeparators(path));
        // With 23 refused lines the box names 20 and ends with "... and 3 more."; with exactly 20
        // it names them all and adds nothing. The check before the subtraction also keeps the
        // unsigned difference from wrapping.
        for (std::size_t i = 0; i < result.refused.size() && i < RefusalsShown; ++i)
            text += QStringLiteral("\r") + QString::fromStdString(result.refused[i]);
        if (result.refused.size() > RefusalsShown)
            text += QStringLiteral("\r") + tr("... and %1 more.").arg(result.refused.size() - RefusalsShown);
        // One refused line is enough for the exclamation icon, even when other foods were
        // imported.
        ui::message(text, result.refused.empty() ? ui::Icon::Information : ui::Icon::Exclamation, caption);
    });
}
