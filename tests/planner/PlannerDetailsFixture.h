#pragma once

#include "planner/PlannerDetails.h"
#include "planner/PlannerDialog.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/DataCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace planner_test {

// Three planner rows of the small food database: salted butter (1 tbsp), an apple
// (1 medium), and olive oil, whose two measures share the factor 0.135.
inline const char* const ThreeRows = "INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) VALUES "
                                     "(2, 0.142, 1001, 1), (1, 1.82, 9001, 9), (3, 0.135, 4001, 4);";

// A group longer than the pages its food list is read in: "Wheat 0001" to "Wheat 1200" in
// group 20 (codes 21001 to 22200), each with one cup of k / 100.
inline const char* const LongGroup =
    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 1200) "
    "INSERT INTO Food_nam SELECT 21000 + k, printf('Wheat %04d', k), 20 FROM n; "
    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 1200) "
    "INSERT INTO Conv_fac SELECT 21000 + k, 2, k / 100.0 FROM n;";

// A control of a window by its name; a missing control fails the test at once.
using testing_support::control;

// Each test gets its own database in a temporary folder, dialogs that record every box,
// a stand-in for the main window, and the planner overview opened from it.
class PlannerWindowTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> startup = std::make_unique<QWidget>();
    QPointer<PlannerDialog> overview;

    void createPlanner(const std::string& plannerSql = {}) {
        testing_support::createDatabase("nutridex.mde",
                                        testing_support::fixtureSql("small.sql") + plannerSql);
    }
    void openOverview() { overview = ui::Window::open<PlannerDialog>(startup.get()); }

    // Opens the editor as the user does, by the overview's "Add/Edit".
    PlannerDetails* openEditor() {
        if (!overview)
            openOverview();
        button(overview, "cmdButton_0")->click();
        PlannerDetails* found = editor();
        if (!found)
            throw std::runtime_error("the editor did not open");
        return found;
    }
    static PlannerDetails* editor() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* details = qobject_cast<PlannerDetails*>(window); details && details->isVisible())
                return details;
        return nullptr;
    }
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void TearDown() override {
        if (PlannerDetails* open = editor())
            open->close();
        processDeletes();
        if (overview)
            overview->close();
        processDeletes();
    }

    static QPushButton* button(QWidget* window, const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    static QString text(QWidget* window, const char* name) {
        return control<QLabel>(window, QString::fromLatin1(name))->text();
    }
    static QString box(QWidget* window, int index) {
        return control<QLineEdit>(window, QStringLiteral("txtFields_%1").arg(index))->text();
    }
    static ui::DataCombo* combo(QWidget* window, int number) {
        return control<ui::DataCombo>(window, QStringLiteral("fpComboADO%1").arg(number));
    }
    // The names a combo lists, in order.
    static QStringList entries(ui::DataCombo* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->columnText(i, 1);
        return names;
    }
    // Picks the entry of that name as the user does: opens the list and clicks the entry.
    static void pick(ui::DataCombo* list, const QString& name) {
        const int index = list->findText(name);
        if (index < 0) {
            ADD_FAILURE() << "no entry " << name.toStdString() << " in " << list->objectName().toStdString();
            throw std::runtime_error("missing entry");
        }
        list->showPopup();
        QAbstractItemView* view = list->view();
        const QModelIndex entry = view->model()->index(index, list->modelColumn());
        view->scrollTo(entry); // as the user scrolls down to an entry far down the list
        const QRect item = view->visualRect(entry);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        if (view->isVisible())
            list->hidePopup();
    }
    static void type(QWidget* window, int box, const QString& text) {
        auto* edit = control<QLineEdit>(window, QStringLiteral("txtFields_%1").arg(box));
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // A number as the user of the current locale types and reads it: "1.5" is "1,5" in German.
    static QString inLocale(const char* number) {
        return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    static QString shown(ui::DataCombo* list) { return list->columnText(list->currentIndex(), 1); }
    static std::string stored(const std::string& sql) {
        return testing_support::queryText("nutridex.mde", sql);
    }
    // The planner rows as "amount/factor/food/group", in stored order.
    static std::string plannerRows() {
        return stored("SELECT group_concat(Amount || '/' || CONV_C || '/' || FD_C || '/' || FD_GRP_C, ' ') "
                      "FROM (SELECT * FROM Planner ORDER BY rowid)");
    }
};

// The editor's control states as the table of the record commands gives them, one column
// per usual situation.
enum class Situation { BrowsingWithRows, BrowsingEmpty, AddingWithRows, AddingFromEmpty, Editing };

struct Expected {
    enum Shown { AnyShown, Shown, Hidden } shown = AnyShown;
    enum On { AnyOn, On, Off } on = AnyOn;
};

struct ControlRow {
    std::vector<const char*> names;
    std::array<Expected, 5> states;
};

inline const std::vector<ControlRow>& controlStateTable() {
    using E = Expected;
    const E shownOn{E::Shown, E::On}, shownOff{E::Shown, E::Off}, hidden{E::Hidden, E::AnyOn},
        hiddenOff{E::Hidden, E::Off}, on{E::AnyShown, E::On}, off{E::AnyShown, E::Off};
    static const std::vector<ControlRow> table{
        {{"cmdAdd"}, {shownOn, shownOn, hidden, hidden, hidden}},
        {{"cmdEdit"}, {shownOn, shownOff, hidden, hidden, hidden}},
        {{"cmdDelete"}, {shownOn, shownOff, hidden, hidden, hidden}},
        {{"cmdRefresh"}, {shownOn, shownOff, hidden, hidden, hidden}},
        {{"cmdClose"}, {shownOn, shownOn, hidden, hidden, hidden}},
        {{"cmdUpdate"}, {hidden, hiddenOff, shownOn, shownOff, shownOn}},
        {{"cmdCancel"}, {hidden, hidden, shownOn, shownOn, shownOn}},
        {{"cmdNext", "cmdFirst", "cmdLast", "cmdPrevious"}, {on, on, off, off, off}},
        {{"fpComboADO1", "lblLabels_0"}, {on, off, on, on, on}},
        {{"fpComboADO2", "fpComboADO3", "lblLabels_1", "lblLabels_2", "lblLabels_3"}, {on, off, on, off, on}},
        {{"txtFields_3"}, {on, off, on, off, on}},
    };
    return table;
}

// Checks every control of the table, and the three indicators, against one column.
inline void expectControlStates(QWidget* window, Situation situation) {
    const auto column = static_cast<std::size_t>(situation);
    for (const ControlRow& row : controlStateTable())
        for (const char* name : row.names) {
            const auto* widget = control<QWidget>(window, QString::fromLatin1(name));
            const Expected& expected = row.states[column];
            if (expected.shown != Expected::AnyShown) {
                EXPECT_EQ(widget->isVisibleTo(window), expected.shown == Expected::Shown)
                    << name << " shown, situation " << column;
            }
            if (expected.on != Expected::AnyOn) {
                EXPECT_EQ(widget->isEnabled(), expected.on == Expected::On)
                    << name << " on, situation " << column;
            }
        }
    const bool selected = situation == Situation::BrowsingWithRows || situation == Situation::Editing;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblCheck_%1").arg(i))->text(),
                  selected ? QStringLiteral("Selected") : QStringLiteral("Not Selected"))
            << "lblCheck_" << i << ", situation " << column;
}

} // namespace planner_test
