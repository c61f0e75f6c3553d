// The Recipe window: made from the Diary's day or one meal of it, or from ingredients found
// in Add Food; amounts typed in the grid; saved as a food whose values are its ingredients'.
#include "planner/AddFood.h"
#include "planner/Diary.h"
#include "planner/PlannerResults.h"
#include "planner/Recipe.h"

#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::control;
using testing_support::executeSql;
using testing_support::queryText;

// Finds a window that the code under test opened itself. Visibility is checked because a closed
// window stays in the list until its deferred deletion; the result is null when no such window is
// shown.
template <class W> W* shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

class RecipeWindowTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    testing_support::ScriptedDialogs dialogs;
    QWidget opener;

    // The 'Diary meal' setting changes between the inserts, which puts the butter in meal 1 and
    // the salad and banana in meal 2, so the statements must keep their order. Amount times factor
    // counts in units of 100 g: 1 x 0.142 is 14.2 g of butter and 2 x 0.5 is 100 g of salad.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        testing_support::createSmallDatabase();
        // Breakfast: a tablespoon of butter; lunch: two cups of chef's salad and a banana.
        executeSql("nutridex.mde", "UPDATE Diary_open SET Day = '2026-12-14';"
                                   "INSERT INTO Setting VALUES ('Diary meal', 1);"
                                   "INSERT INTO Planner VALUES (1, 0.142, 1001, 1);"
                                   "UPDATE Setting SET Value = 2 WHERE Name = 'Diary meal';"
                                   "INSERT INTO Planner VALUES (2, 0.5, 1003, 11), (1, 1, 9003, 9);"
                                   "DELETE FROM Setting;");
    }
    void TearDown() override {
        // Closes whatever a failed assertion left open. The opener is a plain QWidget and is
        // passed over, since the fixture owns it.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ui::Window*>(window))
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
    }
    // Gives one text per grid row, its cells joined by bars: food, measure, amount and weight in
    // grams. Every cell must hold an item, as the pointer is used without a check.
    static QStringList rows(Recipe* recipe) {
        auto* grid = control<QTableWidget>(recipe, "grdIngredients");
        QStringList lines;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << grid->item(r, c)->text();
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    static void click(QWidget* window, const char* name) {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    }
};

TEST_F(RecipeWindowTest, TheDiaryMakesARecipeOfTheDayOrOfOneMeal) {
    auto* diary = ui::Window::open<Diary>(&opener);
    click(diary, "cmdSaveRecipe");
    // Held weakly, because the window may already be deleted when the test looks at it again after
    // saving.
    QPointer<Recipe> recipe = shown<Recipe>();
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->windowTitle(), QStringLiteral("Recipe"));
    EXPECT_FALSE(diary->isEnabled());
    EXPECT_EQ(rows(recipe), (QStringList{"Butter, salted|1 tbsp|1|14.2", "Chef's salad|1 cup|2|100",
                                         "Bananas, raw|100 g|1|100"}));
    auto* weight = control<QLineEdit>(recipe, "txtWeight");
    // The ingredients weigh 14.2 + 100 + 100 = 214.2 g, and the hint shows this rounded to whole
    // grams.
    EXPECT_EQ(weight->placeholderText(), QStringLiteral("214"));

    auto* from = control<QComboBox>(recipe, "cboFrom");
    from->setCurrentIndex(from->findText(QStringLiteral("Lunch")));
    // Changing the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the test emits it to have the rows reloaded.
    emit from->activated(from->currentIndex());
    EXPECT_EQ(rows(recipe), (QStringList{"Chef's salad|1 cup|2|100", "Bananas, raw|100 g|1|100"}));
    EXPECT_EQ(weight->placeholderText(), QStringLiteral("200"));

    control<QLineEdit>(recipe, "txtName")->setText(QStringLiteral("Salad lunch"));
    weight->setText(QStringLiteral("180"));
    control<QLineEdit>(recipe, "txtServings")->setText(QStringLiteral("2"));
    click(recipe, "cmdSave");
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text.toStdString(),
              "\"Salad lunch\" is saved in the food group \"My Foods and Recipes\".");
    EXPECT_TRUE(recipe.isNull() || !recipe->isVisible());
    EXPECT_TRUE(diary->isEnabled());
    // 112 + 89 kcal in 180 g; a serving is 90 g.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT round(NT_VALUE, 6) FROM Nutr_amt JOIN Recipe USING (FD_C) "
                                        "WHERE NT_C = 208"),
              "111.666667");
    // The banana, counted in plain 100 g, has no measure. In SQLite, joining text with NULL gives
    // NULL and group_concat skips it, so without ifnull that row would vanish from the result. The
    // butter is absent because only lunch was chosen.
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(FD_C || ' ' || Amount || ' ' || ifnull(MSR_C, '-'), "
                        "', ') FROM Recipe_item"),
              "1003 2.0 2, 9003 1.0 -");
    // The factor is the serving's weight in units of 100 g: 180 g / 2 servings = 90 g, hence 0.9.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT CONV_FAC FROM Conv_fac JOIN Measure USING (MSR_C) "
                                        "JOIN Recipe USING (FD_C) WHERE MSR_MN_E = '1 serving'"),
              "0.9");
    diary->close();
}

TEST_F(RecipeWindowTest, TheTotalsWindowsContextMenuMakesARecipeOfTheOpenDay) {
    auto* totals = ui::Window::open<PlannerResults>(&opener);
    auto* action = totals->findChild<QAction*>(QStringLiteral("mnuSaveRecipe"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Save as &Recipe..."));
    // Triggering the action directly runs its handler without opening the context menu.
    action->trigger();
    QPointer<Recipe> recipe = shown<Recipe>();
    ASSERT_TRUE(recipe);
    // Three rows are the whole day, both meals together, and the meal choice is offered just as it
    // is from the diary.
    EXPECT_EQ(rows(recipe).size(), 3);
    EXPECT_TRUE(control<QComboBox>(recipe, "cboFrom")->isVisible());
    recipe->close();
    totals->close();
}

TEST_F(RecipeWindowTest, AnEmptyDayMakesNoRecipe) {
    executeSql("nutridex.mde", "DELETE FROM Planner");
    auto* diary = ui::Window::open<Diary>(&opener);
    // With nothing in the day the button is disabled, so no prompt or message is expected.
    EXPECT_FALSE(control<QPushButton>(diary, "cmdSaveRecipe")->isEnabled());
    diary->close();
}

TEST_F(RecipeWindowTest, IngredientsComeFromAddFoodAndTheirAmountsAreTypedInTheGrid) {
    QPointer<Recipe> recipe = ui::Window::open<Recipe>(&opener);
    // A recipe opened by itself has no day behind it, so the choice of meal is hidden.
    EXPECT_FALSE(control<QComboBox>(recipe, "cboFrom")->isVisible());
    click(recipe, "cmdAddIngredient");
    QPointer<AddFood> add = shown<AddFood>();
    ASSERT_TRUE(add);
    add->findFood("Apples, raw, with skin", "Fruits and Fruit Juices");
    control<QLineEdit>(add, "txtAmount")->setText(QStringLiteral("1 medium"));
    click(add, "cmdAdd");
    // Nothing went to the day's list.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "3");
    add->close();
    EXPECT_EQ(rows(recipe), QStringList{"Apples, raw, with skin|1 medium|1|182"});

    auto* grid = control<QTableWidget>(recipe, "grdIngredients");
    // Setting the item's text raises the same change signal as typing in the cell, so the weight
    // follows: 2.5 x 182 g = 455 g.
    grid->item(0, 2)->setText(QStringLiteral("2.5"));
    EXPECT_EQ(rows(recipe), QStringList{"Apples, raw, with skin|1 medium|2.5|455"});
    grid->item(0, 2)->setText(QStringLiteral("-1"));
    EXPECT_EQ(dialogs.last().text.toStdString(),
              "The amount of Apples, raw, with skin must be a number of 0 or more: \"-1\".");
    // The refused text does not stay in the cell; the last valid amount and its weight are back.
    EXPECT_EQ(rows(recipe), QStringList{"Apples, raw, with skin|1 medium|2.5|455"});

    // No name: refused, nothing stored.
    click(recipe, "cmdSave");
    EXPECT_EQ(dialogs.last().text.toStdString(), "Please enter the name of the recipe.");
    EXPECT_EQ(dialogs.last().title.toStdString(), "Recipe");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Recipe"), "0");

    control<QLineEdit>(recipe, "txtName")->setText(QStringLiteral("Baked apples"));
    control<QLineEdit>(recipe, "txtWeight")->setText(QStringLiteral("400"));
    click(recipe, "cmdSave");
    // 2.5 x 182 g at 52 kcal in 400 g.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT round(NT_VALUE, 6) FROM Nutr_amt JOIN Recipe USING (FD_C) "
                                        "WHERE NT_C = 208"),
              "59.15");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT MSR_C FROM Recipe_item"), "6");
}

} // namespace
