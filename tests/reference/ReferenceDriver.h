#pragma once

#include "reference/Reference.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class Results;
namespace ui {
class DataCombo;
class DataList;
class DataGrid;
} // namespace ui

namespace testing_support {

// A reference window opened on a database in a fresh working folder, by a stand-in for
// the main window, driven the way a user drives it.
class ReferenceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the database; by default the small one. Called by SetUp unless overridden.
    virtual void createTestDatabase() { createSmallDatabase(); }
    void openReference();

    // A missing control fails the test (testing_support::control).
    template <class W> W* control(const char* name) const {
        return testing_support::control<W>(reference.data(), name);
    }
    ui::DataCombo* combo(int number) const;
    ui::DataList* nutrientList() const;
    QString text(int number) const; // Text1..Text3

    // Picks an entry by its name, with the keyboard, as a user does.
    ::testing::AssertionResult pick(ui::DataCombo* combo, const QString& name);
    // Ctrl-clicks the nutrients by name, adding each to the selection.
    ::testing::AssertionResult selectNutrients(const QStringList& names);
    QStringList selectedNutrients() const;
    QStringList entries(ui::DataCombo* combo) const;
    void click(const char* button);

    // The open results window, or nullptr.
    Results* results() const;
    QStringList gridRows() const; // "Item|Measure|Nutrient|Value|UNIT" each
    QString resultsTitle() const;
    // SelectN's codes in stored order, joined by ','.
    std::string stagedCodes() const;

    ScopedWorkDir dir;
    ScriptedDialogs dialogs;
    QWidget startup;
    QPointer<Reference> reference;
};

} // namespace testing_support
