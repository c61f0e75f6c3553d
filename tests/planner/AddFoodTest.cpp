// The Add Food window, opened from the planner overview by Ctrl+N: a food found by typing,
// its amount typed, each item stored as the item editor stores one.
#include "PlannerDetailsFixture.h"

#include "data/FoodFinder.h"
#include "planner/AddFood.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeView>

namespace {

using planner_test::control;

// Drives the window by key events sent to its controls and compares what it shows with what the
// Planner table then holds. Each test gets a fresh database from add-food.sql, the overview opened
// on it, and the window opened from there by Ctrl+N. A typical path is a name typed into the find
// box, Enter, an amount, Enter, and then a look at the stored rows and the result line. Dialogs
// are recorded in the dialogs object of the base fixture, where tests read their text, icon and
// beeps.
class AddFoodTest : public planner_test::PlannerWindowTest {
protected:
    // Becomes null when Qt deletes the window, which lets TearDown tell a window the test has
    // closed from one still open.
    QPointer<AddFood> addFood;

    void SetUp() override {
        testing_support::createDatabase("nutridex.mde", testing_support::fixtureSql("add-food.sql"));
        openOverview();
        // A shortcut works in the active window.
        overview->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(overview));
        QTest::keyClick(overview, Qt::Key_N, Qt::ControlModifier);
        // The overview opens the window itself and hands nothing back, so it is looked up among
        // the top-level windows. The visibility test passes over one that is closed but not yet
        // deleted.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<AddFood*>(window); found && found->isVisible())
                addFood = found;
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // the pointer.
        ASSERT_TRUE(addFood);
    }
    void TearDown() override {
        if (addFood)
            addFood->close();
        // Closing only schedules the deletion; it is carried out here, before the base fixture
        // takes down the rest.
        processDeletes();
        PlannerWindowTest::TearDown();
    }

    QLineEdit* find() { return control<QLineEdit>(addFood, QStringLiteral("txtFind")); }
    QLineEdit* amount() { return control<QLineEdit>(addFood, QStringLiteral("txtAmount")); }
    QComboBox* portion() { return control<QComboBox>(addFood, QStringLiteral("cboPortion")); }
    QString result() { return text(addFood, "lblResult"); }
    QTreeView* matches() { return control<QTreeView>(addFood, QStringLiteral("lstMatches")); }
    QString match(int row, int column = 0) {
        return matches()->model()->index(row, column).data().toString();
    }
    // The current index may lie in any column, so the name is fetched from column 0 of its row.
    // Without a current row the text is empty.
    QString selectedMatch() { return matches()->currentIndex().siblingAtColumn(0).data().toString(); }
    // The texts keep the order of the list, so indexOf on the result gives the index to select in
    // the combo box.
    QStringList portions() {
        QStringList texts;
        for (int i = 0; i < portion()->count(); ++i)
            texts << portion()->itemText(i);
        return texts;
    }
    // Types into a box as a person does, ending with Enter.
    static void typeAndEnter(QLineEdit* box, const QString& text) {
        // Text refused earlier stays in the box, and typing would be appended to it. With an empty
        // text only Enter is sent.
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(AddFoodTest, FourKeystrokesAddAnItemAndTheWindowStaysForTheNext) {
    EXPECT_EQ(addFood->windowTitle(), QStringLiteral("Add Food"));
    EXPECT_FALSE(overview->isEnabled());

    QTest::keyClicks(find(), QStringLiteral("banana"));
    EXPECT_EQ(selectedMatch(), QStringLiteral("Bananas, raw")); // the first match, selected
    EXPECT_EQ(match(0, 1), QStringLiteral("Fruits and Fruit Juices"));
    EXPECT_EQ(portions(), (QStringList{QStringLiteral("1 g"), QStringLiteral("1 medium (118 g)"),
                                       QStringLiteral("100 g")}));
    // The gram portion is already chosen, so an amount in grams needs no step between the two
    // Enters.
    EXPECT_EQ(portion()->currentText(), QStringLiteral("1 g"));
    QTest::keyClick(find(), Qt::Key_Return);
    typeAndEnter(amount(), QStringLiteral("118"));

    // The row reads amount, weight of the portion in hundreds of grams, food and food group: 118
    // portions of 0.01 are 1.18 times 100 g.
    EXPECT_EQ(plannerRows(), "118.0/0.01/9001/9");
    // 1.18 x 89 per 100 g = 105.02; rounding to six places hides floating-point noise.
    EXPECT_EQ(stored("SELECT round(Value, 6) FROM Planner_total WHERE NT_C = 208"), "105.02");
    EXPECT_TRUE(addFood->isVisible());
    // Both boxes and the list are emptied for the next food, while the result line keeps the
    // confirmation.
    EXPECT_EQ(find()->text(), QString());
    EXPECT_EQ(amount()->text(), QString());
    EXPECT_EQ(matches()->model()->rowCount(), 0);
    EXPECT_EQ(result(), QStringLiteral("Added 118 g of Bananas, raw."));

    // The next item, in portions of a cup.
    QTest::keyClicks(find(), QStringLiteral("whole milk"));
    EXPECT_EQ(selectedMatch(), QStringLiteral("Milk, whole, 3.25% milkfat, with added vitamin D"));
    QTest::keyClick(find(), Qt::Key_Return);
    portion()->setCurrentIndex(portions().indexOf(QStringLiteral("1 cup (244 g)")));
    QTest::keyClicks(amount(), inLocale("1.5"));
    // 1.5 x 244 = 366 g, and at 61 kcal per 100 g that is 223.26, shown as 223.
    EXPECT_EQ(result(), QStringLiteral("= 366 g, 223 kcal"));
    QTest::keyClick(amount(), Qt::Key_Return);
    // The cup is stored as a weight of 2.44 with the amount 1.5 as typed, not converted to 366 g.
    EXPECT_EQ(plannerRows(), "118.0/0.01/9001/9 1.5/2.44/1001/1");
    EXPECT_TRUE(dialogs.boxes().empty());

    // Closed, the overview counts what was added.
    QTest::keyClick(find(), Qt::Key_Escape);
    processDeletes();
    EXPECT_TRUE(addFood.isNull());
    EXPECT_TRUE(overview->isEnabled());
    EXPECT_EQ(text(overview, "Label3"), QStringLiteral("Number of items: 2"));
}

TEST_F(AddFoodTest, TheArrowsPickAnotherMatchWhileTyping) {
    QTest::keyClicks(find(), QStringLiteral("pepper"));
    EXPECT_EQ(selectedMatch(), QStringLiteral("Pepper, banana, raw"));
    // The key goes to the find box, yet the selection in the list moves, so typing can go on
    // without a change of focus.
    QTest::keyClick(find(), Qt::Key_Down);
    EXPECT_EQ(selectedMatch(), QStringLiteral("Pepper, sweet, raw"));
    // The portions follow the selected match. The gram portion is second here and still the one
    // taken below, so it is not chosen by its position.
    EXPECT_EQ(portions(), (QStringList{QStringLiteral("0.5 cup, chopped (%1 g)").arg(inLocale("74.5")),
                                       QStringLiteral("1 g"), QStringLiteral("100 g")}));
    QTest::keyClick(find(), Qt::Key_Return);
    typeAndEnter(amount(), inLocale("2.5"));
    EXPECT_EQ(plannerRows(), "2.5/0.01/11002/11");
}

TEST_F(AddFoodTest, TypingGramsTakesTheGramPortion) {
    QTest::keyClicks(find(), QStringLiteral("oats"));
    QTest::keyClick(find(), Qt::Key_Return);
    portion()->setCurrentIndex(portions().indexOf(QStringLiteral("1 cup (81 g)")));
    QTest::keyClicks(amount(), QStringLiteral("1"));
    // 81 g at 379 kcal per 100 g is 306.99, shown as 307.
    EXPECT_EQ(result(), QStringLiteral("= 81 g, 307 kcal"));
    // These keys are appended to the "1" already there. The unit typed overrides the cup picked
    // before, and 120 g x 3.79 = 454.8 is shown as 455.
    QTest::keyClicks(amount(), QStringLiteral("20 g")); // "120 g"
    EXPECT_EQ(portion()->currentText(), QStringLiteral("1 g"));
    EXPECT_EQ(result(), QStringLiteral("= 120 g, 455 kcal"));
    QTest::keyClick(amount(), Qt::Key_Return);
    EXPECT_EQ(plannerRows(), "120.0/0.01/8001/8");
}

TEST_F(AddFoodTest, APortionTypedAfterTheAmountIsTaken) {
    QTest::keyClicks(find(), QStringLiteral("oats"));
    QTest::keyClick(find(), Qt::Key_Return);
    // The portion is found by its name whatever the case of the letters.
    QTest::keyClicks(amount(), inLocale("1.5") + QStringLiteral(" Cup"));
    EXPECT_EQ(portion()->currentText(), QStringLiteral("1 cup (81 g)"));
    EXPECT_EQ(result(), QStringLiteral("= 122 g, 460 kcal"));
    // The line shows rounded figures and the tooltip the full ones: 1.5 x 81 = 121.5 g, and 121.5
    // x 3.79 = 460.485 kcal.
    EXPECT_EQ(control<QLabel>(addFood, QStringLiteral("lblResult"))->toolTip(),
              QStringLiteral("= %1 g, %2 kcal").arg(inLocale("121.5"), inLocale("460.485")));
    QTest::keyClick(amount(), Qt::Key_Return);
    QTest::keyClicks(find(), QStringLiteral("banana"));
    QTest::keyClick(find(), Qt::Key_Return);
    // The beginning of a portion's name is enough: "med" takes "1 medium (118 g)", stored as 1.18.
    typeAndEnter(amount(), QStringLiteral("2 med"));
    EXPECT_EQ(plannerRows(), "1.5/0.81/8001/8 2.0/1.18/9001/9");

    QTest::keyClicks(find(), QStringLiteral("banana"));
    QTest::keyClick(find(), Qt::Key_Return);
    // An unknown portion is refused, not counted as grams: the two rows stored before stay the
    // only ones.
    typeAndEnter(amount(), QStringLiteral("3 slices"));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("This food has no portion \"slices\"."));
    EXPECT_EQ(result(), QStringLiteral("This food has no portion \"slices\"."));
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "2");
}

TEST_F(AddFoodTest, AnAmountThatIsNotANumberOrNegativeIsRefusedAndNothingStored) {
    const struct {
        const char* typed;
        const char* message;
        ui::Icon icon;
    } cases[] = {
        {"-5", "The amount must not be negative.", ui::Icon::Critical},
        {"-5 g", "The amount must not be negative.", ui::Icon::Critical},
        {"five", "The amount \"five\" is not a number.", ui::Icon::Exclamation},
        {"", "Please type an amount.", ui::Icon::Exclamation},
    };
    QTest::keyClicks(find(), QStringLiteral("banana"));
    QTest::keyClick(find(), Qt::Key_Return);
    for (const auto& c : cases) {
        // Forgets the boxes and beeps of the previous case, so that the counts below belong to
        // this one.
        dialogs.clear();
        typeAndEnter(amount(), QString::fromUtf8(c.typed));
        ASSERT_EQ(dialogs.boxes().size(), 1u) << c.typed;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().icon, c.icon) << c.typed;
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Add Food"));
        EXPECT_EQ(dialogs.beeps(), 1);
        // An empty amount is complained about only on Enter, so the result line is not compared
        // for it.
        if (*c.typed) {
            EXPECT_EQ(result(), QString::fromUtf8(c.message)); // said as it is typed, too
        }
        EXPECT_EQ(find()->text(), QStringLiteral("banana")); // nothing lost
        EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "0");
    }
}

TEST_F(AddFoodTest, AFoodWithoutValuesSaysSo) {
    QTest::keyClicks(find(), QStringLiteral("sugar"));
    // The warning appears as soon as the food is selected, before an amount is typed.
    EXPECT_EQ(result(), QStringLiteral("This food has no nutrient values."));
    QTest::keyClick(find(), Qt::Key_Return);
    QTest::keyClicks(amount(), QStringLiteral("5"));
    EXPECT_EQ(result(), QStringLiteral("= 5 g; this food has no nutrient values."));

    // Set directly instead of typed: the result line has to follow the text however it got there.
    // The wording differs from that for a food with no values at all.
    find()->setText(QStringLiteral("cheese goat"));
    amount()->setText(QStringLiteral("30"));
    EXPECT_EQ(result(), QStringLiteral("= 30 g, energy unknown"));
}

TEST_F(AddFoodTest, NothingFoundCannotBeAdded) {
    QTest::keyClicks(find(), QStringLiteral("xyz"));
    EXPECT_EQ(matches()->model()->rowCount(), 0);
    EXPECT_EQ(result(), QStringLiteral("No food matches \"xyz\"."));
    EXPECT_FALSE(button(addFood, "cmdAdd")->isEnabled());
    // The button is disabled, but Enter still reaches the window; it answers with a beep and
    // stores nothing.
    QTest::keyClick(find(), Qt::Key_Return);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM Planner"), "0");
}

TEST_F(AddFoodTest, AddedFoodsComeFirstNextTime) {
    QTest::keyClicks(find(), QStringLiteral("pepper"));
    // Without an earlier use "Pepper, banana, raw" comes first, so the second match is the one to
    // add.
    QTest::keyClick(find(), Qt::Key_Down);
    QTest::keyClick(find(), Qt::Key_Return);
    typeAndEnter(amount(), QStringLiteral("50"));
    QTest::keyClicks(find(), QStringLiteral("pepper"));
    EXPECT_EQ(selectedMatch(), QStringLiteral("Pepper, sweet, raw"));
}

// The matches of each keystroke are drawn once: with the rows, the scroll bar and the width
// of the names as they stay, not once more when Qt lays them out again.
TEST_F(AddFoodTest, EachKeystrokeDrawsTheMatchesOnce) {
    // The window that SetUp opened predates the foods inserted below, so it is replaced by one
    // opened after them.
    addFood->close();
    processDeletes();
    std::string foods = "INSERT INTO Food_nam VALUES ";
    for (int i = 0; i < 60; ++i)
        foods += (i ? ", (" : "(") + std::to_string(80000 + i) + ", 'Apple, variety " + std::to_string(i) +
                 "', 9)";
    testing_support::executeSql("nutridex.mde", foods);
    QTest::keyClick(overview, Qt::Key_N, Qt::ControlModifier);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<AddFood*>(window); found && found->isVisible())
            addFood = found;
    ASSERT_TRUE(addFood);
    // The first drawing belongs to the opening of the window and must be over before paints are
    // counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(addFood));
    struct PaintCount : QObject {
        int paints = 0;
        // Returning false passes the event on, so the list is still drawn while its paints are
        // counted.
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } count;
    // An item view draws its rows in its viewport, so the paint events arrive there and not at the
    // view.
    matches()->viewport()->installEventFilter(&count);
    for (const char* typed : {"a", "p", "p", "l", "e", " ", "v"}) {
        count.paints = 0;
        QTest::keyClicks(find(), QString::fromLatin1(typed));
        // Leaves time for delayed layouts and posted repaints, so that a second drawing would be
        // counted.
        QTest::qWait(50);
        EXPECT_EQ(count.paints, 1) << "after " << find()->text().toStdString();
    }
    EXPECT_EQ(match(0), QStringLiteral("Apple, variety 0"));
}

// With more matches than the list is given at first, it still shows every one in its place:
// the rows as paged to, End on the last match, Home on the first.
TEST_F(AddFoodTest, ManyMatchesAreListedInOrderToTheLast) {
    addFood->close();
    processDeletes();
    std::string foods = "INSERT INTO Food_nam VALUES ";
    // Odd numbers i give "Plum, kind" 698 down to 0, even ones "Dried plum, kind" 699 down to 1.
    // Names run against the numbers of the foods, so a list in stored order would fail.
    for (int i = 0; i < 700; ++i)
        foods += (i ? ", (" : "(") + std::to_string(80000 + i) + ", '" + (i % 2 ? "Plum, " : "Dried plum, ") +
                 "kind " + std::to_string(699 - i) + "', 9)";
    testing_support::executeSql("nutridex.mde", foods);
    data::Connection connection("nutridex.mde");
    // The finder's own result is the order to expect; its size of 700 also shows that the fixture
    // has no other plums.
    const std::vector<std::string> names = data::findFoodNames(connection, "plum");
    ASSERT_EQ(names.size(), 700u);
    QTest::keyClick(overview, Qt::Key_N, Qt::ControlModifier);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<AddFood*>(window); found && found->isVisible())
            addFood = found;
    ASSERT_TRUE(addFood);

    QTest::keyClicks(find(), QStringLiteral("plum"));
    EXPECT_EQ(selectedMatch(), QStringLiteral("Plum, kind 0"));
    int row = 0;
    // Stops well before row 699, since on the last row Page Down could not move on. The check for
    // progress inside also keeps a stuck selection from looping for ever.
    while (row < 650) {
        QTest::keyClick(find(), Qt::Key_PageDown);
        ASSERT_GT(matches()->currentIndex().row(), row);
        row = matches()->currentIndex().row();
        ASSERT_EQ(selectedMatch().toStdString(), names[static_cast<std::size_t>(row)]) << row;
    }
    // Home and End are sent to the list itself, because in the find box they move the text cursor.
    QTest::keyClick(matches(), Qt::Key_Home);
    EXPECT_EQ(selectedMatch(), QStringLiteral("Plum, kind 0"));
    // Typed again, End goes as far from the first screen.
    find()->clear();
    QTest::keyClicks(find(), QStringLiteral("plum"));
    QTest::keyClick(matches(), Qt::Key_End);
    EXPECT_EQ(matches()->currentIndex().row(), 699);
    // Names beginning with the word come first, so a "Dried plum" is last; kinds sort as text,
    // which puts 99 after 699.
    EXPECT_EQ(selectedMatch(), QStringLiteral("Dried plum, kind 99"));
    EXPECT_EQ(matches()->model()->rowCount(), 700);
    for (int r = 0; r < 700; ++r)
        ASSERT_EQ(match(r).toStdString(), names[static_cast<std::size_t>(r)]) << r;
}

} // namespace
