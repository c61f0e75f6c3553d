// The reference window: what is enabled and what the hidden boxes hold after each pick.
#include "ReferenceDriver.h"

#include "reference/Reference.h"
#include "ui/DataCombo.h"
#include "ui/DataList.h"
#include "ui/Pointer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using testing_support::ReferenceTest;

class ReferenceWindow : public ReferenceTest {
protected:
    // A caption that disagrees with its combo gives "mixed", which no expected state contains, so
    // one word covers the whole group of controls.
    const char* onOff(std::initializer_list<const char*> names) const {
        int enabled = 0;
        for (const char* name : names)
            enabled += control<QWidget>(name)->isEnabled() ? 1 : 0;
        return enabled == 0 ? "off" : enabled == static_cast<int>(names.size()) ? "on" : "mixed";
    }

    // The columns of the window's state table, each combo together with its caption.
    std::string state() const {
        // After the bar come the three hidden boxes: the code of the category, the code of the
        // food and the factor of the portion. Butter with 1 tbsp ends in "1,1001,0.142"; a box not
        // yet filled leaves its place empty, as in "1,,".
        return std::string("category ") + onOff({"fpComboADO1", "ComboLabels_0"}) + ", item " +
               onOff({"fpComboADO2", "ComboLabels_1"}) + ", portion " +
               onOff({"fpComboADO3", "ComboLabels_2"}) + ", portion help " + onOff({"Labels_0"}) +
               ", nutrients " + onOff({"fpListADO1", "Labels_1", "cmdButton_0", "cmdButton_1"}) + " | " +
               QStringList{text(1), text(2), text(3)}.join(QLatin1Char(',')).toStdString();
    }
};

// The two commas join three empty boxes.
constexpr const char* NothingPicked =
    "category on, item off, portion off, portion help off, nutrients off | ,,";

TEST_F(ReferenceWindow, OpensWithOnlyTheCategoryPickAndClearsTheHourglassWhenActive) {
    // The main window stays disabled for as long as the reference window is open.
    EXPECT_FALSE(startup.isEnabled());
    EXPECT_EQ(reference->windowTitle(), QStringLiteral("Reference"));
    EXPECT_EQ(state(), NothingPicked);
    EXPECT_EQ(control<QLabel>("ComboLabels_0")->text(), QStringLiteral("Select Category:"));
    EXPECT_EQ(control<QLabel>("ComboLabels_1")->text(), QStringLiteral("Select Food Item:"));
    EXPECT_EQ(control<QLabel>("ComboLabels_2")->text(), QStringLiteral("Select Amount:"));
    EXPECT_EQ(control<QLabel>("Labels_0")->text(),
              QStringLiteral("If no amount exists (selection is disabled), a calculation is then based on a "
                             "standard of of 100g or 100ml (depending on the food item)."));
    EXPECT_TRUE(
        control<QLabel>("Labels_1")
            ->text()
            .startsWith(QStringLiteral(
                "To view only one result, select an item in the list. Multiple items are  selected")));
    EXPECT_TRUE(control<QLabel>("Labels_1")
                    ->text()
                    .endsWith(QStringLiteral("To view all results make no selection.")));
    EXPECT_EQ(control<QPushButton>("cmdButton_0")->text(), QStringLiteral("&Clear"));
    EXPECT_EQ(control<QPushButton>("cmdButton_1")->text(), QStringLiteral("&Results"));
    for (const char* hidden : {"Text1", "Text2", "Text3"})
        EXPECT_FALSE(control<QWidget>(hidden)->isVisible()) << hidden;
    EXPECT_EQ(entries(combo(1)),
              (QStringList{"Baby Foods", "Cereal Grains and Pasta", "Dairy and Egg Products", "Fats and Oils",
                           "Fruits and Fruit Juices", "vegetables and Vegetable Products"}));
    EXPECT_EQ(nutrientList()->count(), 6);
    EXPECT_TRUE(selectedNutrients().isEmpty());

    // The main window sets the hourglass before it opens this window; activation ends it.
    EXPECT_TRUE(reference->close());
    // Closing only schedules the deletion; this carries it out before the next window opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::showHourglass();
    openReference();
    // Opening alone must not end the hourglass, or the checks below would pass without any
    // activation.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    reference->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return reference->isActiveWindow(); }));
    // Waits because the cursor may be restored only as further events are processed.
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }));
}

// The steps run in one window, each starting from the state the last one left. A new category
// empties the food and portion boxes, and a new food empties the portion box. Bananas have no
// portions, so the nutrients are enabled at once with an empty factor; foods with portions enable
// them only after a portion is picked. Names sort without regard to case: "apricots, dried" stands
// between Apples and Bananas, where a sort by bytes would put it last.
TEST_F(ReferenceWindow, EachPickLoadsTheNextListAndSetsTheStatesOfTheTable) {
    struct Step {
        int combo;
        const char* entry;
        std::string state;
        int filled; // the combo this pick fills, 0 for none
        QStringList entries;
    };
    const std::vector<Step> steps = {
        {1,
         "Dairy and Egg Products",
         "category on, item on, portion off, portion help off, nutrients off | 1,,",
         2,
         {"Butter, salted", "cheese, cheddar"}},
        {2,
         "Butter, salted",
         "category on, item on, portion on, portion help on, nutrients off | 1,1001,",
         3,
         {"1 pat", "1 tbsp"}},
        {3,
         "1 tbsp",
         "category on, item on, portion on, portion help on, nutrients on | 1,1001,0.142",
         0,
         {}},
        {3, "1 pat", "category on, item on, portion on, portion help on, nutrients on | 1,1001,0.05", 0, {}},
        {2,
         "cheese, cheddar",
         "category on, item on, portion on, portion help on, nutrients off | 1,1002,",
         3,
         {"1 cup"}},
        {3, "1 cup", "category on, item on, portion on, portion help on, nutrients on | 1,1002,2.27", 0, {}},
        {1,
         "Fruits and Fruit Juices",
         "category on, item on, portion off, portion help off, nutrients off | 9,,",
         2,
         {"Apples, raw, with skin", "apricots, dried", "Bananas, raw"}},
        {2,
         "Bananas, raw",
         "category on, item on, portion off, portion help on, nutrients on | 9,9003,",
         3,
         {}},
        {2,
         "Apples, raw, with skin",
         "category on, item on, portion on, portion help on, nutrients off | 9,9001,",
         3,
         {"0.5 cup, chopped", "1 medium"}},
        {3,
         "0.5 cup, chopped",
         "category on, item on, portion on, portion help on, nutrients on | 9,9001,0.3333333",
         0,
         {}},
        {2,
         "Bananas, raw",
         "category on, item on, portion off, portion help on, nutrients on | 9,9003,",
         3,
         {}},
        // A group without foods: the item combo is enabled and lists nothing.
        {1,
         "Cereal Grains and Pasta",
         "category on, item on, portion off, portion help off, nutrients off | 20,,",
         2,
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry);
        ASSERT_TRUE(pick(combo(step.combo), QString::fromLatin1(step.entry)));
        EXPECT_EQ(state(), step.state);
        // A portion pick fills no further combo, so there is no list to compare.
        if (step.filled) {
            EXPECT_EQ(entries(combo(step.filled)), step.entries);
        }
    }
}

TEST_F(ReferenceWindow, NutrientSelectionSurvivesNewPicks) {
    ASSERT_TRUE(pick(combo(1), "Fruits and Fruit Juices"));
    // Bananas have no portions, so the nutrient list can be clicked straight after this pick.
    ASSERT_TRUE(pick(combo(2), "Bananas, raw"));
    ASSERT_TRUE(selectNutrients({"Protein", "Energy"}));
    ASSERT_TRUE(pick(combo(1), "Dairy and Egg Products"));
    ASSERT_TRUE(pick(combo(2), "Butter, salted"));
    // The list is disabled until a portion is chosen, but its selection must not be dropped
    // meanwhile.
    EXPECT_FALSE(nutrientList()->isEnabled());
    ASSERT_TRUE(pick(combo(3), "1 tbsp"));
    EXPECT_TRUE(nutrientList()->isEnabled());
    // Clicked as Protein, Energy; read back in list order.
    EXPECT_EQ(selectedNutrients(), (QStringList{"Energy", "Protein"}));
}

TEST_F(ReferenceWindow, ClosingEnablesTheMainWindowAndReopeningStartsAfresh) {
    ASSERT_TRUE(pick(combo(1), "Fruits and Fruit Juices"));
    ASSERT_TRUE(pick(combo(2), "Bananas, raw"));
    ASSERT_TRUE(selectNutrients({"Energy"}));
    EXPECT_TRUE(reference->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null only when the window is really destroyed, so this shows that closing
    // deletes it and does not merely hide it.
    EXPECT_TRUE(reference.isNull());
    EXPECT_TRUE(startup.isEnabled());

    openReference();
    EXPECT_FALSE(startup.isEnabled());
    // The earlier picks and the Energy selection were made in the old window; none of them may
    // show in the new one.
    EXPECT_EQ(state(), NothingPicked);
    EXPECT_TRUE(selectedNutrients().isEmpty());
    EXPECT_EQ(combo(1)->currentIndex(), -1);
}

// A long group is read as its combo shows it; its last food is one key away.
TEST_F(ReferenceWindow, TheLastFoodOfALongGroupIsPickedByEnd) {
    // Adds foods 20001 to 20500 to category 20, which had none. The window is already open, but it
    // reads a category's foods only when the category is picked. The padding to three digits makes
    // name order follow number order; without it "Wheat 99" would sort behind "Wheat 500".
    testing_support::executeSql(
        "nutridex.mde", "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 500) "
                        "INSERT INTO Food_nam SELECT 20000 + k, printf('Wheat %03d', k), 20 FROM n;");
    ASSERT_TRUE(pick(combo(1), "Cereal Grains and Pasta"));
    // Only part of the group has been read so far. The End key has to bring in the rest before it
    // can land on the true last food, and the count is then the full 500.
    EXPECT_LT(combo(2)->count(), 500);
    QTest::keyClick(combo(2), Qt::Key_End);
    EXPECT_EQ(combo(2)->columnText(combo(2)->currentIndex(), 1), QStringLiteral("Wheat 500"));
    // The new foods have no portions, so the pick enables the nutrients directly.
    EXPECT_EQ(state(), "category on, item on, portion off, portion help on, nutrients on | 20,20500,");
    EXPECT_EQ(combo(2)->count(), 500);
}

TEST_F(ReferenceWindow, DisabledCombosTakeNoPick) {
    // The same two steps as in pick(), which cannot be used here: the combo is still empty, so it
    // would fail at looking up a name before any key is sent.
    combo(2)->selectEntry(-1);
    QTest::keyClick(combo(2), Qt::Key_Down);
    EXPECT_EQ(state(), NothingPicked);
}

} // namespace
