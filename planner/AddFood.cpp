/*
 * Runs a search-as-you-type window that turns a food, a portion and an amount into one planned
 * item. Typing fills the match list, and the list's current row decides the food:
 * lstMatches_Change loads its portions and energy into members, which showResult and cmdAdd_Click
 * then read. The portion box holds one entry per element of m_portions in the same order, so its
 * index serves for both. Form_Load must have run before a search, as it makes the connection and
 * the finder. An added item is written to the table or, when the window only chooses, sent out by
 * signal; then the search starts afresh.
 */
#include "AddFood.h"

#include "FoodMatches.h"
#include "PortionAmount.h"

#include "data/Queries.h"
#include "data/Settings.h"
#include "data/TableWriter.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>

#include <cmath>

AddFood::AddFood(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("AddFood"));
    setWindowTitle(title());
    // CustomizeWindowHint drops the default title bar buttons, leaving the title and the close
    // button named here.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
}

AddFood::~AddFood() {
    // The list, a child, outlives the finder, a member.
    m_matches->setFinder(nullptr);
}

// Builds the controls, lays them out and then connects them. The signals come last, so that
// filling and setting up a control cannot call a handler that reads one not yet made.
void AddFood::buildControls() {
    lblFind = new QLabel(tr("&Find:"), this);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    lblFind->setBuddy(txtFind);

    m_matches = new planner::FoodMatches(this);
    lstMatches = new QTreeView(this);
    lstMatches->setObjectName(QStringLiteral("lstMatches"));
    lstMatches->setAccessibleName(tr("Matches"));
    lstMatches->setModel(m_matches);
    lstMatches->setRootIsDecorated(false);
    lstMatches->setUniformRowHeights(true); // thousands of rows are laid out without measuring each
    lstMatches->setAllColumnsShowFocus(true);
    lstMatches->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMatches->setTextElideMode(Qt::ElideMiddle);
    lstMatches->header()->setStretchLastSection(false);
    // A scroll bar that came and went with the number of matches would narrow the names'
    // column as the user types, and Qt draws a column again on a timer once it has changed
    // width: every keystroke would paint the matches twice.
    lstMatches->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstMatches->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstMatches->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    // The group column is as wide as a long sample name in the current font; the user can still
    // drag it, while the names' column takes up the rest.
    lstMatches->header()->resizeSection(
        1, fontMetrics().horizontalAdvance(QStringLiteral("Vegetables and Vegetable Products  ")));
    lstMatches->setMinimumSize(ui::twips(11000), ui::twips(3600)); // room for long names

    lblPortion = new QLabel(tr("&Portion:"), this);
    lblPortion->setObjectName(QStringLiteral("lblPortion"));
    cboPortion = new QComboBox(this);
    cboPortion->setObjectName(QStringLiteral("cboPortion"));
    // The box keeps a width of about 24 characters whatever portions a food has, so the row does
    // not shift from one match to the next.
    cboPortion->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboPortion->setMinimumContentsLength(24);
    lblPortion->setBuddy(cboPortion);

    lblAmount = new QLabel(tr("A&mount:"), this);
    lblAmount->setObjectName(QStringLiteral("lblAmount"));
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setMaximumWidth(ui::twips(1500));
    lblAmount->setBuddy(txtAmount);

    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setWordWrap(true);

    cmdAdd = new QPushButton(tr("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setAutoDefault(false); // Enter belongs to the box it is pressed in
    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblFind, 0, 0);
    layout->addWidget(txtFind, 0, 1, 1, 4);
    layout->addWidget(lstMatches, 1, 0, 1, 5);
    layout->addWidget(lblPortion, 2, 0);
    layout->addWidget(cboPortion, 2, 1);
    layout->addWidget(lblAmount, 2, 2, Qt::AlignRight);
    layout->addWidget(txtAmount, 2, 3);
    layout->addWidget(lblResult, 3, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 4, 0, 1, 5);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    setTabOrder(txtFind, lstMatches);
    setTabOrder(lstMatches, cboPortion);
    setTabOrder(cboPortion, txtAmount);
    setTabOrder(txtAmount, cmdAdd);
    setTabOrder(cmdAdd, cmdClose);

    // textChanged also fires when code sets or clears the text. findFood and cmdAdd_Click rely on
    // that to run the search.
    connect(txtFind, &QLineEdit::textChanged, this, &AddFood::txtFind_Change);
    connect(txtFind, &QLineEdit::returnPressed, this, &AddFood::txtFind_Enter);
    // The view gets its selection model for these matches from setModel, so this connection has to
    // come after that call.
    connect(lstMatches->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AddFood::lstMatches_Change);
    connect(lstMatches, &QTreeView::activated, this, &AddFood::txtFind_Enter);
    connect(cboPortion, &QComboBox::currentIndexChanged, this, &AddFood::showResult);
    connect(txtAmount, &QLineEdit::textChanged, this, &AddFood::txtAmount_Change);
    connect(txtAmount, &QLineEdit::returnPressed, this, &AddFood::cmdAdd_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &AddFood::cmdAdd_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // The arrows move through the matches while the person types.
    txtFind->installEventFilter(this);
    // One filter serves both widgets; eventFilter tells them apart by the watched object.
    lstMatches->installEventFilter(this);
}

void AddFood::Form_Load() {
    // The finder is built on the connection and the list is then given a pointer to the finder, so
    // these steps keep their order.
    m_connection = data::sharedConnection(data::settings::PlannerConnection);
    m_finder.emplace(*m_connection);
    m_matches->setFinder(&*m_finder);
    // No food is current yet, so this call brings the window to its empty state: no portions, no
    // result and Add disabled.
    lstMatches_Change();
    disableOpener();
    adjustSize();
    ui::centerOnScreen(this);
    txtFind->setFocus();
}

void AddFood::Form_Unload() {
    enableOpener();
}

bool AddFood::eventFilter(QObject* watched, QEvent* event) {
    // The list has the matches a batch at a time; End goes to the last of all.
    if (watched == lstMatches && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_End)
        m_matches->showAll();
    if (watched == txtFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys do nothing useful in a one-line box, so the list gets them while the focus
        // stays where the person types. Returning true keeps the box from handling them as well.
        // Home, End, Left and Right stay with the box.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(lstMatches, event);
            return true;
        }
    }
    return ui::Window::eventFilter(watched, event);
}

void AddFood::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes; with a modifier it goes on to the base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ui::Window::keyPressEvent(event);
}

// Does nothing when the finder knows no such food. It uses the finder without a check, so the
// window must be loaded first.
void AddFood::findFood(const std::string& name, const std::string& groupName) {
    const std::optional<int> food = m_finder->foodNamed(name, groupName);
    if (!food)
        return;
    txtFind->setText(QString::fromStdString(name));
    // Setting the text above has already run txtFind_Change, so the row is looked up among the new
    // matches and replaces the first one as the current row.
    if (const int row = m_matches->rowOf(*food); row >= 0)
        lstMatches->setCurrentIndex(m_matches->index(row, 0));
    txtFind_Enter();
}

void AddFood::txtFind_Change() {
    m_matches->showMatches(m_finder->search(txtFind->text().toStdString()));
    // Making the first match current loads its portions through currentRowChanged. With no matches
    // there is no row to make current, so the handler is called directly to drop the food shown
    // before.
    if (m_matches->rowCount() > 0)
        lstMatches->setCurrentIndex(m_matches->index(0, 0));
    else
        lstMatches_Change();
}

// Takes the current match, whether by Enter in the search box or by activating a row. The old
// amount is selected so that typing replaces it.
void AddFood::txtFind_Enter() {
    if (!m_food) {
        ui::beep();
        return;
    }
    txtAmount->setFocus();
    txtAmount->selectAll();
}

// The portions and values of the food now current in the list.
void AddFood::lstMatches_Change() {
    const QModelIndex current = lstMatches->currentIndex();
    // Everything about the previous food goes first, so neither an empty selection nor a failed
    // query can leave its portions or energy behind.
    m_food.reset();
    m_portions.clear();
    m_knownValues = 0;
    m_energy.reset();
    ui::reportFailures(title(), [&] {
        if (!current.isValid())
            return;
        const data::FoodFinder::Food food = m_matches->food(current.row());
        data::Statement portions =
            data::prepare(*m_connection, data::queries::portionsWithFactors(food.code));
        while (portions.step())
            m_portions.push_back(
                {QString::fromStdString(portions.column(0).toText()), portions.column(1).toDouble()});
        data::Statement values = data::prepare(*m_connection, data::queries::foodEnergy(food.code));
        if (values.step()) {
            m_knownValues = values.column(0).toInteger();
            // A null energy leaves m_energy empty, which showResult words as unknown rather than
            // as 0 kcal.
            if (const data::Value energy = values.column(1); !energy.isNull())
                m_energy = energy.toDouble();
        }
        // Set last on purpose: if a query above throws, m_food stays empty, and showResult then
        // keeps Add disabled even if some portions were already read.
        m_food = food;
    });
    // clear() and addItem() change the current index. Unblocked, they would call showResult while
    // the box is empty or half filled and its index does not fit m_portions.
    const QSignalBlocker quiet(cboPortion);
    cboPortion->clear();
    for (const Portion& portion : m_portions) {
        cboPortion->addItem(planner::portionWithWeight(portion.measure, portion.factor));
        cboPortion->setItemData(cboPortion->count() - 1, planner::portionWeight(portion.factor),
                                Qt::ToolTipRole);
    }
    // Amounts are most often weighed: grams come first, unless the food has no such portion.
    const int grams = gramPortion();
    cboPortion->setCurrentIndex(grams >= 0 ? grams : 0);
    showResult();
}

// The portion sought is one whose text portionWithWeight leaves unchanged and whose factor is
// 0.01, since 0.01 × 100 is 1 g. The small tolerance allows for a factor that is not the exact
// double.
int AddFood::gramPortion() const {
    for (std::size_t i = 0; i < m_portions.size(); ++i)
        if (planner::portionWithWeight(m_portions[i].measure, m_portions[i].factor) ==
                m_portions[i].measure &&
            std::abs(m_portions[i].factor - 0.01) < 1e-12)
            return static_cast<int>(i);
    return -1;
}

void AddFood::txtAmount_Change() {
    // A portion typed after the number is taken: "118 g" the portion "1 g", "1.5 cup" the
    // first portion of cups.
    const int typed = typedPortion();
    if (typed >= 0 && typed != cboPortion->currentIndex()) {
        // Blocked because showResult runs right below anyway; otherwise the result would be worked
        // out twice.
        const QSignalBlocker quiet(cboPortion);
        cboPortion->setCurrentIndex(typed);
    }
    showResult();
}

// Gives -1 both when no portion was typed and when none fits; unknownPortion tells the two apart.
// Where several portions fit, the first in the list wins.
int AddFood::typedPortion() const {
    const planner::TypedAmount typed = planner::readAmount(txtAmount->text());
    if (typed.portion.isEmpty())
        return -1;
    if (typed.grams())
        return gramPortion();
    for (std::size_t i = 0; i < m_portions.size(); ++i)
        if (planner::portionNamed(m_portions[i].measure, typed.portion))
            return static_cast<int>(i);
    return -1;
}

// What the item comes to, as it is typed: "= 360 g, 223 kcal".
void AddFood::showResult() {
    lblResult->setToolTip({});
    // Add does not wait for a valid amount: a bad one is explained when the button is clicked.
    cmdAdd->setEnabled(m_food.has_value() && !m_portions.empty());
    if (!m_food) {
        const QString typed = txtFind->text().trimmed();
        lblResult->setText(typed.isEmpty() ? QString() : tr("No food matches \"%1\".").arg(typed));
        return;
    }
    if (m_portions.empty()) {
        lblResult->setText(tr("This food has no portion to plan."));
        return;
    }
    const bool noValues = m_knownValues == 0;
    const planner::TypedAmount typed = planner::readAmount(txtAmount->text());
    if (!typed.amount || unknownPortion(typed)) {
        // An empty amount box is no mistake, so it shows at most that values are missing. Anything
        // else unreadable shows its problem.
        lblResult->setText(txtAmount->text().trimmed().isEmpty()
                               ? (noValues ? tr("This food has no nutrient values.") : QString())
                               : problemOf(typed));
        return;
    }
    const double factor = m_portions[static_cast<std::size_t>(cboPortion->currentIndex())].factor;
    // A factor counts in units of 100 g: 1.5 of a portion with factor 2.4 is 1.5 × 2.4 × 100 = 360
    // g. At 62 kcal per 100 g, the energy below comes to 223.2 and is shown as 223.
    const double weight = *typed.amount * factor * 100;
    const QString grams = planner::gramsText(weight);
    if (noValues) {
        lblResult->setText(tr("= %1 g; this food has no nutrient values.").arg(grams));
    } else if (m_energy) {
        const double kcal = *m_energy * factor * *typed.amount;
        lblResult->setText(tr("= %1 g, %2 kcal").arg(grams, QLocale().toString(std::round(kcal), 'f', 0)));
        // The figures to read are rounded; the tooltip has them exact.
        lblResult->setToolTip(
            tr("= %1 g, %2 kcal").arg(ui::valueText(data::Value(weight)), ui::valueText(data::Value(kcal))));
    } else {
        lblResult->setText(tr("= %1 g, energy unknown").arg(grams));
    }
}

// Adds the item as the item editor stores one, through the same table writer, so the
// planner's totals follow; then starts again at the search.
void AddFood::cmdAdd_Click() {
    // The disabled button does not cover this case, since Enter in the amount box comes here too.
    if (!m_food || m_portions.empty()) {
        ui::beep();
        return;
    }
    const planner::TypedAmount typed = planner::readAmount(txtAmount->text());
    if (!typed.amount || unknownPortion(typed)) {
        const QString problem = problemOf(typed);
        ui::beep();
        ui::message(problem,
                    problem == planner::negativeAmount() ? ui::Icon::Critical : ui::Icon::Exclamation,
                    title());
        txtAmount->setFocus();
        txtAmount->selectAll();
        return;
    }
    const Portion& portion = m_portions[static_cast<std::size_t>(cboPortion->currentIndex())];
    // When the window only chooses, the left side is already true and nothing is written to the
    // table.
    const bool added = m_choosesOnly || ui::reportFailures(title(), [&] {
                           const data::TableColumns items = data::queries::plannerItems();
                           data::TableWriter writer(*m_connection, items.table, items.columns);
                           writer.insert({data::Value(*typed.amount), data::Value(portion.factor),
                                          data::Value(m_food->code), data::Value(m_food->group)});
                           m_finder->reloadPlanned(*m_connection);
                       });
    if (!added)
        return;
    // The message and the signal are made before the boxes are cleared: clearing the search
    // empties m_food and m_portions, and portion refers into the latter.
    const QString done = tr("Added %1 g of %2.")
                             .arg(planner::gramsText(*typed.amount * portion.factor * 100),
                                  QString::fromStdString(m_food->name));
    if (m_choosesOnly)
        emit itemChosen(m_food->code, QString::fromStdString(m_food->name), portion.measure, portion.factor,
                        *typed.amount);
    else
        emit itemAdded();
    txtAmount->clear();
    txtFind->clear();
    txtFind->setFocus();
    // Comes last because clearing the boxes runs showResult, which would overwrite the message.
    lblResult->setText(done);
}

bool AddFood::unknownPortion(const planner::TypedAmount& typed) const {
    return !typed.portion.isEmpty() && typedPortion() < 0;
}

QString AddFood::problemOf(const planner::TypedAmount& typed) const {
    // The missing portion is reported only when the amount itself was read; otherwise the reader's
    // own problem text comes first.
    if (typed.amount && unknownPortion(typed))
        return tr("This food has no portion \"%1\".").arg(typed.portion);
    return typed.problem;
}
