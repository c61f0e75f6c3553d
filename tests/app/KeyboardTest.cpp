// What every window offers the keyboard and a screen reader: Escape closes it, Tab walks its
// controls in reading order and leaves grids, every button has an access key of its own,
// and every grid, list, combo box and text box has a name and a description to be read.
#include "ShellFixture.h"

#include "app/About.h"
#include "app/Food.h"
#include "app/MyFoods.h"
#include "planner/AddFood.h"
#include "planner/DailyIntake.h"
#include "planner/Diary.h"
#include "planner/PlannerDetails.h"
#include "planner/PlannerDialog.h"
#include "planner/PlannerResults.h"
#include "planner/Recipe.h"
#include "reference/Reference.h"
#include "reference/Results.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// One window under test: how to open it and what Tab should reach in it. The tests share the list
// that windows() builds.
struct WindowCase {
    const char* name;
    std::function<QWidget*(ShellFixture&)> open;
    // The controls that Tab reaches, in order, from the first.
    std::vector<std::string> tabs;
};

class KeyboardTest : public ShellFixture {
protected:
    // Opens a window of class W over the fixture's current main window, read at the time of the
    // call.
    template <class W> QWidget* open() { return ui::Window::open<W>(startup.data()); }

    // Opens the results through a real search. Null unless exactly one results window is shown.
    QWidget* openSearchResults() {
        search(QStringLiteral("e"));
        const auto windows = shownWindows(QStringLiteral("SearchResults"));
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    // Nothing opens while the list is built; a case opens its window when its function is called.
    // The functions capture nothing and cast the fixture they are given down to KeyboardTest,
    // which is valid only because the tests pass *this. The Startup case hands back the main
    // window that is already open, so callers must not close it.
    std::vector<WindowCase> windows() {
        return {
            {"Startup",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).startup.data(); },
             {"cmdButton_0", "cmdButton_1", "cmdButton_2", "Text1", "cmdClear", "cmdAbout"}},
            {"About",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<About>(); },
             {"cmdOK", "cmdSysInfo", "cmdCompact"}},
            {"SearchResults",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).openSearchResults(); },
             {"DBGrid1"}},
            {"Reference",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<Reference>(); },
             {"fpComboADO1", "fpComboADO2", "fpComboADO3", "cmdButton_1", "cmdButton_0", "fpListADO1"}},
            {"Results",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<Results>(); },
             {"DataGrid1"}},
            {"PlannerDialog",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<PlannerDialog>(); },
             {"cmdButton_0", "cmdButton_1", "cmdButton_2"}},
            {"PlannerDetails",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<PlannerDetails>(); },
             {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdAdd", "cmdEdit", "cmdDelete", "cmdRefresh",
              "cmdClose", "fpComboADO3", "fpComboADO2", "fpComboADO1", "txtFields_3"}},
            {"PlannerResults",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<PlannerResults>(); },
             {"cmdPrint", "cmdIntake", "cmdExport", "DataGrid1"}},
            {"DailyIntake",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<DailyIntake>(); },
             {"cmdExport", "cboPerson", "txtAge", "txtHeight", "txtWeight", "cboActivity", "txtTarget",
              "DataGrid1"}},
            {"Recipe",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<Recipe>(); },
             {"txtName", "grdIngredients", "cmdAddIngredient", "cmdRemoveIngredient", "txtWeight",
              "txtServings", "cmdSave", "cmdCancel"}},
            {"MyFoods",
             [](ShellFixture& f) { return static_cast<KeyboardTest&>(f).open<MyFoods>(); },
             {"grdFoods", "cmdEdit", "cmdDuplicate", "cmdDelete", "cmdExport", "cmdImport", "cmdClose"}},
        };
    }
};

// The shown controls that Tab stops at, in the order of the window's focus chain.
std::vector<std::string> tabChain(QWidget* window) {
    std::vector<std::string> names;
    // The focus chain is a ring through the window itself, so the walk ends when it comes back
    // there. The bit test keeps a control with StrongFocus, which includes TabFocus, and drops one
    // with ClickFocus alone. Disabled controls stay in the list, as only visibility is asked.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window))
            names.push_back(w->objectName().toStdString());
    return names;
}

// What a screen reader reads of the control.
QString accessibleText(QWidget* control, QAccessible::Text text) {
    // Qt gives no interface for some objects. The empty text returned then fails the callers'
    // checks in the same way as a missing name.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(text) : QString();
}

QString accessibleName(QWidget* control) {
    return accessibleText(control, QAccessible::Name);
}

// The access keys of the shown buttons and labels; a button without one, or a key taken
// twice, is a failure.
void expectUniqueAccessKeys(QWidget* window, const char* state) {
    // Maps each key to the control that took it first. Buttons and labels share the map, so a
    // clash between the two kinds is found as well.
    std::map<QString, std::string> taken;
    auto take = [&](QWidget* control, const QString& text) {
        // The text "&Save" gives Alt+S; a text without a marked letter gives an empty sequence.
        const QString key = QKeySequence::mnemonic(text).toString();
        if (key.isEmpty())
            return false;
        // When the key is already there, emplace leaves the entry alone and returns it, so the
        // message can name both the first holder and the newcomer.
        const auto [where, fresh] = taken.emplace(key, control->objectName().toStdString());
        EXPECT_TRUE(fresh) << window->objectName().toStdString() << " " << state << ": " << key.toStdString()
                           << " of " << control->objectName().toStdString() << " and " << where->second;
        // True for a clash too: the control does have a key, and the failure is already reported
        // above.
        return true;
    };
    // Hidden buttons are passed over, so the result holds for the state the window is in now; a
    // caller that changes the state has to check again.
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        if (button->text().isEmpty()) { // a picture, reached by its own keys
            EXPECT_FALSE(accessibleName(button).isEmpty()) << button->objectName().toStdString();
        } else {
            EXPECT_TRUE(take(button, button->text()))
                << window->objectName().toStdString() << ": " << button->objectName().toStdString()
                << " has no access key";
        }
    }
    // A label's key moves the focus to its buddy, so it counts like a button's. A label without a
    // key is no failure, and the result of take() is not used.
    for (auto* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && label->buddy())
            take(label, label->text());
}

TEST_F(KeyboardTest, TabWalksEveryWindowInReadingOrderAndLeavesGrids) {
    for (const WindowCase& c : windows()) {
        QWidget* window = c.open(*this);
        ASSERT_TRUE(window) << c.name;
        // The chain is a ring: it is read from the control the case names first.
        std::vector<std::string> chain = tabChain(window);
        const auto first = std::find(chain.begin(), chain.end(), c.tabs.front());
        // With cmdPrint named first, the chain DataGrid1, cmdPrint, cmdIntake, cmdExport becomes
        // cmdPrint, cmdIntake, cmdExport, DataGrid1. If the named control is not in the chain,
        // nothing is turned and the comparison below shows the chain as it was. A case needs at
        // least one tab here, because front() of an empty list is undefined.
        std::rotate(chain.begin(), first == chain.end() ? chain.begin() : first, chain.end());
        EXPECT_EQ(chain, c.tabs) << c.name;
        // With this property on, Tab would move from cell to cell inside the view instead of going
        // on to the next control.
        for (auto* view : window->findChildren<QAbstractItemView*>())
            EXPECT_FALSE(view->tabKeyNavigation()) << c.name << " " << view->objectName().toStdString();
        if (window != startup)
            closeWindow(window);
    }
}

TEST_F(KeyboardTest, EscapeClosesEveryWindowButTheMainWindow) {
    for (const WindowCase& c : windows()) {
        // A guarded pointer, because Escape may delete the window and the checks below still look
        // at it.
        QPointer<QWidget> window = c.open(*this);
        ASSERT_TRUE(window) << c.name;
        // Sent to the last control Tab reaches, which passes the key on to its window.
        const std::vector<std::string> chain = tabChain(window);
        // A window where Tab reaches nothing gets the key itself.
        QWidget* target =
            chain.empty() ? window.data() : window->findChild<QWidget*>(QString::fromStdString(chain.back()));
        QTest::keyClick(target, Qt::Key_Escape);
        // Deferred deletions wait for the event loop, which does not run here, so they are carried
        // out by hand before the window is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleted and merely hidden both count as closed.
        const bool closed = !window || !window->isVisible();
        // Both sides must agree: true for each window that Escape closes, false for the main
        // window, which has to stay.
        EXPECT_EQ(closed, window != startup) << c.name;
        // Reached only when Escape failed, so that the window does not stay in the way of the next
        // case.
        if (window && window != startup)
            closeWindow(window);
    }
}

TEST_F(KeyboardTest, EscapeWhileTheEditorAddsARowDoesNothing) {
    QPointer<QWidget> details = open<PlannerDetails>();
    click(details, "cmdAdd");
    QTest::keyClick(details, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Asked before isVisible(), since the pointer is null if the key had closed and deleted the
    // window.
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isVisible());
    // The helper looks at shown buttons alone, so the keys are checked once more in this state.
    expectUniqueAccessKeys(details, "adding");
}

TEST_F(KeyboardTest, EveryButtonHasAnAccessKeyOfItsOwnInEveryLanguage) {
    for (const char* locale : {"en_US", "de_DE"}) {
        // The translations go in before any window is built, and the main window is deleted and
        // opened anew so that its own texts are in the new language too. The other windows are
        // opened afresh by each case.
        ui::installTranslations(QLocale(QString::fromLatin1(locale)));
        delete startup.data();
        startup = ui::Window::open<Startup>(nullptr);
        for (const WindowCase& c : windows()) {
            QWidget* window = c.open(*this);
            ASSERT_TRUE(window) << c.name;
            expectUniqueAccessKeys(window, locale);
            if (window != startup)
                closeWindow(window);
        }
    }
}

TEST_F(KeyboardTest, EveryGridListComboAndTextBoxHasANameAndADescriptionToBeRead) {
    std::vector<WindowCase> all = windows();
    // The windows beyond the design, whose Tab order their layouts give.
    all.push_back({"AddFood", [this](ShellFixture&) { return open<AddFood>(); }, {}});
    // The tab lists of these three windows stay empty, since this test does not read them. The
    // cases must not go into windows(), where the Tab test takes the first entry.
    all.push_back({"Diary", [this](ShellFixture&) { return open<Diary>(); }, {}});
    all.push_back({"Food", [this](ShellFixture&) { return open<Food>(); }, {}});
    for (const WindowCase& c : all) {
        QWidget* window = c.open(*this);
        ASSERT_TRUE(window) << c.name;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // A header view is an item view too and would pass this test, which is why it has to
            // be ruled out by name below.
            const bool named = qobject_cast<QAbstractItemView*>(control) ||
                               qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control) ||
                               qobject_cast<QAbstractSpinBox*>(control);
            // A combo's own list and text box are read as the combo, a date box's text as the box, a
            // grid's headers as the grid.
            if (!named || !control->isVisibleTo(window) || qobject_cast<QHeaderView*>(control) ||
                qobject_cast<QComboBox*>(control->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
                continue;
            EXPECT_FALSE(accessibleName(control).isEmpty())
                << c.name << " " << control->objectName().toStdString();
            // The description is asked for apart from the name; a control that has one of them
            // still fails for the other.
            EXPECT_FALSE(accessibleText(control, QAccessible::Description).isEmpty())
                << c.name << " " << control->objectName().toStdString();
        }
        if (window != startup)
            closeWindow(window);
    }
}

} // namespace
