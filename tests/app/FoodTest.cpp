// The Food window: a food typed from its label is saved per 100 g with its portions, in the
// user's number form; what is refused is said in a box under the window's caption and
// leaves the window open and the database as it was.
#include "ShellFixture.h"

#include "app/Food.h"

#include <QAction>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>

namespace {

using testing_support::queryText;

// Writes each own food as "name: nutrient=value ...; portion=factor ...", with " | " between
// foods. The inner queries sort first so that the text is stable. A food without values needs the
// coalesce: a NULL would swallow its whole line, and group_concat would skip it. With no own food
// the result is empty.
std::string ownFoods() {
    return queryText(
        "nutridex.mde",
        "SELECT group_concat(FD_NM_E || ': ' || coalesce((SELECT group_concat(NT_C || '=' || NT_VALUE, ' ') "
        "FROM (SELECT * FROM Nutr_amt WHERE Nutr_amt.FD_C = Food_nam.FD_C ORDER BY NT_C)), '') || '; ' || "
        "(SELECT group_concat(MSR_MN_E || '=' || CONV_FAC, ' ') FROM (SELECT * FROM Conv_fac JOIN "
        "Measure USING (MSR_C) WHERE Conv_fac.FD_C = Food_nam.FD_C ORDER BY CONV_FAC)), ' | ') "
        "FROM Own_food JOIN Food_nam USING (FD_C)");
}

// Typed numbers go through the user's locale, so 87.5 becomes "87,5" where the comma is the
// decimal sign and the tests hold there too.
QString number(double value) {
    return QLocale().toString(value);
}

class FoodTest : public ShellFixture {
protected:
    QPointer<Food> food;

    void SetUp() override {
        ShellFixture::SetUp();
        // As a user opens it: Foods, New Food... in the main window's menu bar.
        auto* mnuNewFood = startup->findChild<QAction*>(QStringLiteral("mnuNewFood"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // window without checking it again.
        ASSERT_NE(mnuNewFood, nullptr);
        EXPECT_EQ(mnuNewFood->text(), "&New Food...");
        mnuNewFood->trigger();
        const auto windows = shownWindows(QStringLiteral("Food"));
        ASSERT_EQ(windows.size(), 1);
        food = qobject_cast<Food*>(windows.front());
    }
    void type(const char* name, const QString& text) { control<QLineEdit>(food, name)->setText(text); }
    // Finds the nutrient by its name in the first column, so the tests do not depend on row
    // numbers. An unknown name fails the test instead of passing by silently.
    void typeValue(const QString& nutrient, const QString& text) {
        auto* grid = control<QTableWidget>(food, "grdValues");
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text() == nutrient) {
                grid->item(row, 1)->setText(text);
                return;
            }
        ADD_FAILURE() << "no nutrient " << nutrient.toStdString();
    }
    void addPortion(const QString& name, const QString& grams) {
        click(food, "cmdAddPortion");
        auto* grid = control<QTableWidget>(food, "grdPortions");
        // A new portion is appended, so the last row is the one to fill in.
        grid->item(grid->rowCount() - 1, 0)->setText(name);
        grid->item(grid->rowCount() - 1, 1)->setText(grams);
    }
    // Saves and returns the one box it shows.
    QString save() {
        dialogs.clear();
        click(food, "cmdSave");
        return dialogs.boxes().size() == 1 ? dialogs.boxes().front().text : QStringLiteral("(no single box)");
    }
};

TEST_F(FoodTest, OpensWithEveryNutrientEmptyAndTheGramPortions) {
    EXPECT_EQ(food->windowTitle(), "Food");
    EXPECT_FALSE(startup->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(food, "optPer100g")->isChecked());
    EXPECT_FALSE(control<QLineEdit>(food, "txtServing")->isEnabled());
    auto* values = control<QTableWidget>(food, "grdValues");
    ASSERT_EQ(values->rowCount(), 6);
    EXPECT_EQ(values->item(0, 0)->text(), "Calcium, Ca");
    EXPECT_EQ(values->item(0, 1)->text(), "");
    EXPECT_EQ(values->item(0, 2)->text(), "mg");
    auto* portions = control<QTableWidget>(food, "grdPortions");
    ASSERT_EQ(portions->rowCount(), 2);
    EXPECT_EQ(portions->item(0, 0)->text() + " " + portions->item(1, 0)->text(), "1 g 100 g");
}

TEST_F(FoodTest, ValuesPerServingAreSavedPer100gWithTheNamedPortions) {
    type("txtName", QStringLiteral("Rye bread, Miller's"));
    control<QRadioButton>(food, "optPerServing")->setChecked(true);
    EXPECT_TRUE(control<QLineEdit>(food, "txtServing")->isEnabled());
    // A serving of 35 g scales by 100/35: 87.5 becomes 250 and 3.15 becomes 9. The slice gets the
    // factor 35/100, or 0.35. The vitamin C typed as 0 is stored as 0, while the nutrients left
    // empty get no row at all.
    type("txtServing", number(35));
    typeValue("Energy", number(87.5));
    typeValue("Protein", number(3.15));
    typeValue("Vitamin C, total ascorbic acid", number(0));
    addPortion(QStringLiteral("1 slice"), number(35));
    addPortion(QString(), QString()); // added and left empty: no portion
    EXPECT_EQ(save(), "\"Rye bread, Miller's\" is saved in the food group \"My Foods and Recipes\".");
    EXPECT_EQ(dialogs.boxes().front().title, "Food");
    EXPECT_EQ(ownFoods(), "Rye bread, Miller's: 203=9.0 208=250.0 401=0.0; 1 g=0.01 1 slice=0.35 100 g=1.0");
    // Carries out the pending deletion of the closed window, so that the guarded pointer can show
    // it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(food.isNull());
    EXPECT_TRUE(startup->isEnabled());
}

TEST_F(FoodTest, RefusalsKeepTheWindowOpenAndStoreNothing) {
    struct Case {
        const char* what;
        QString name, nutrient, value, portion, grams;
        QString message;
    };
    // Each case has one fault in an otherwise acceptable food. The window still takes values per
    // 100 g, so the 950 typed is compared with the limit of 900 as it stands.
    const Case cases[] = {
        {"no name", QString(), "Energy", number(100), {}, {}, "Please enter the name of the food."},
        {"no number",
         "Bread",
         "Protein",
         QStringLiteral("much"),
         {},
         {},
         "The value of Protein is not a number: \"much\"."},
        {"negative", "Bread", "Protein", number(-1), {}, {}, "The value of Protein cannot be negative."},
        {"energy",
         "Bread",
         "Energy",
         number(950),
         {},
         {},
         "The value of Energy is 950 kcal in 100 g of food: no food holds more than 900 kcal."},
        {"portion weight", "Bread", "Energy", number(100), QStringLiteral("1 slice"), QStringLiteral("thick"),
         "The weight of the portion \"1 slice\" is not a number: \"thick\"."},
        {"portion without weight", "Bread", "Energy", number(100), QStringLiteral("1 slice"), QString(),
         "The weight of the portion \"1 slice\" must be more than 0 g."},
    };
    for (const Case& c : cases) {
        type("txtName", c.name);
        typeValue(c.nutrient, c.value);
        if (!c.portion.isEmpty())
            addPortion(c.portion, c.grams);
        EXPECT_EQ(save(), c.message) << c.what;
        EXPECT_EQ(dialogs.boxes().front().title, "Food") << c.what;
        EXPECT_EQ(dialogs.beeps(), 1) << c.what;
        // Takes back what the case entered, so that the next one is refused for its own fault. The
        // name needs no undoing, as each case sets it anew.
        typeValue(c.nutrient, QString());
        if (!c.portion.isEmpty())
            click(food, "cmdRemovePortion");
    }
    EXPECT_EQ(ownFoods(), "");
    ASSERT_FALSE(food.isNull());
    EXPECT_TRUE(food->isVisible());

    // A serving of no weight is refused before any value is converted.
    type("txtName", QStringLiteral("Bread"));
    control<QRadioButton>(food, "optPerServing")->setChecked(true);
    // The serving box was never filled in. With the values emptied again and the name given, its
    // weight is all that is left to refuse.
    EXPECT_EQ(save(), "Please enter the weight of a serving in grams, more than 0.");
}

TEST_F(FoodTest, ASecondFoodOfOneNameIsRefusedNamingTheFirst) {
    type("txtName", QStringLiteral("Porridge"));
    EXPECT_EQ(save(), "\"Porridge\" is saved in the food group \"My Foods and Recipes\".");
    // The first window closed when its food was saved, so a second one is opened, this time
    // directly from the main window.
    food = ui::Window::open<Food>(startup.data());
    type("txtName", QStringLiteral("PORRIDGE"));
    typeValue("Energy", number(70));
    // Names are compared without regard to case, and the message quotes the stored spelling rather
    // than the one just typed. The food list afterwards has no energy value, so the refused 70 did
    // not reach the first food either.
    EXPECT_EQ(save(), "There is already a food of your own named \"Porridge\". Please choose another name.");
    EXPECT_EQ(ownFoods(), "Porridge: ; 1 g=0.01 100 g=1.0");
}

TEST_F(FoodTest, TheGramPortionsCannotBeRemoved) {
    auto* portions = control<QTableWidget>(food, "grdPortions");
    // Row 1 is the "100 g" portion. The refusal is a single beep, and both rows stay.
    portions->setCurrentCell(1, 0);
    click(food, "cmdRemovePortion");
    EXPECT_EQ(portions->rowCount(), 2);
    EXPECT_EQ(dialogs.beeps(), 1);
}

} // namespace
