/*
 * Drives the reference window for the tests through real key presses and mouse clicks, and reads
 * back what its controls, the results window and the database show. SetUp builds the database and
 * opens the window; the picks then fill one combo after another, and a click on a button may bring
 * up a results window, which is looked up among the application's top-level widgets. Picks and
 * selections return an assertion result, so a step that did not take stops the test where it
 * happened.
 */
#include "ReferenceDriver.h"

#include "reference/Reference.h"
#include "reference/Results.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"
#include "ui/DataList.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace testing_support {

// The database comes before the window that reads it. The C locale keeps number texts the same on
// every machine.
void ReferenceTest::SetUp() {
    QLocale::setDefault(QLocale::c());
    createTestDatabase();
    startup.show();
    openReference();
}

void ReferenceTest::openReference() {
    reference = ui::Window::open<Reference>(&startup);
}

void ReferenceTest::TearDown() {
    // The cast passes over startup, a plain QWidget that is a member of the fixture and must not
    // be deleted here.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->parentWidget() == nullptr && qobject_cast<ui::Window*>(widget))
            delete widget;
    // Carries out deletions still waiting from deleteLater, so no window reaches into the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ui::DataCombo* ReferenceTest::combo(int number) const {
    return control<ui::DataCombo>(QStringLiteral("fpComboADO%1").arg(number).toLatin1().constData());
}

ui::DataList* ReferenceTest::nutrientList() const {
    return control<ui::DataList>("fpListADO1");
}

QString ReferenceTest::text(int number) const {
    return control<QLineEdit>(QStringLiteral("Text%1").arg(number).toLatin1().constData())->text();
}

::testing::AssertionResult ReferenceTest::pick(ui::DataCombo* combo, const QString& name) {
    const int index = combo->findText(name, Qt::MatchExactly);
    if (index < 0)
        return ::testing::AssertionFailure()
               << combo->objectName().toStdString() << " does not list " << name.toStdString();
    // Selects the entry before the wanted one, so that the Down key makes the final step as a user
    // would. For the first entry, index 0, this is -1, no entry at all, and Down moves to 0.
    combo->selectEntry(index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
    // Also catches a disabled combo, which ignores the key.
    if (combo->currentIndex() != index)
        return ::testing::AssertionFailure() << "the pick of " << name.toStdString() << " did not take";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReferenceTest::selectNutrients(const QStringList& names) {
    ui::DataList* list = nutrientList();
    for (const QString& name : names) {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        if (found.size() != 1)
            return ::testing::AssertionFailure() << "the list does not show " << name.toStdString();
        // The click goes to a position in the viewport, so the item must be scrolled into view
        // first.
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(found.front()).center());
        // A Ctrl-click toggles, so a name that was already selected ends up here as a failure.
        if (!found.front()->isSelected())
            return ::testing::AssertionFailure() << "the click did not select " << name.toStdString();
    }
    return ::testing::AssertionSuccess();
}

QStringList ReferenceTest::selectedNutrients() const {
    QStringList names;
    ui::DataList* list = nutrientList();
    // Names come out in list order, whatever the order of the clicks.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            names << list->item(row)->text();
    return names;
}

QStringList ReferenceTest::entries(ui::DataCombo* combo) const {
    QStringList names;
    for (int row = 0; row < combo->count(); ++row)
        names << combo->itemText(row);
    return names;
}

void ReferenceTest::click(const char* button) {
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
}

Results* ReferenceTest::results() const {
    // A results window that was closed but not yet deleted is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Results*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QStringList ReferenceTest::gridRows() const {
    QStringList rows;
    const Results* window = results();
    // No results window and an empty grid both give an empty list.
    if (!window)
        return rows;
    const auto* grid = testing_support::control<ui::DataGrid>(window, "DataGrid1");
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            cells << grid->cellText(row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString ReferenceTest::resultsTitle() const {
    const Results* window = results();
    return window ? testing_support::control<QLabel>(window, "Title")->text() : QString();
}

std::string ReferenceTest::stagedCodes() const {
    return queryText("nutridex.mde",
                     "SELECT group_concat(NT_C, ',') FROM (SELECT NT_C FROM SelectN ORDER BY rowid)");
}

} // namespace testing_support
