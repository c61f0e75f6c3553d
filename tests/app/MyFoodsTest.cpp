// The My Foods window: the own foods and recipes listed, a delete that asks with the days
// and recipes that use the food, and an edit that writes back unchanged values as they were.
#include "ShellFixture.h"

#include "app/Food.h"
#include "app/MyFoods.h"

#include "data/Connection.h"
#include "data/OwnFoods.h"
#include "data/Recipes.h"

#include <QAction>
#include <QFile>
#include <QTableWidget>

namespace {

using testing_support::queryText;

// Starts each test with one own food, one recipe that holds it and one planner row that names it,
// and with the My Foods window open. The id of the food is kept in milk for the SQL of the tests.
class MyFoodsWindowTest : public ShellFixture {
protected:
    QPointer<QWidget> window;
    std::int64_t milk = 0;

    // The order matters: the base fixture comes first, because it provides the main window, and
    // the foods are saved before My Foods is opened, so that they are in its list.
    void SetUp() override {
        ShellFixture::SetUp();
        {
            // The inner block closes this connection before other code opens the database.
            data::Connection connection("nutridex.mde");
            // A value typed per serving: 250 kcal in 300 g.
            milk = data::saveOwnFood(connection, {"Milk", {{208, 250.0 / 3}}, {}});
            // Two ingredients, so that one is left when the milk is deleted.
            data::saveRecipe(connection, {"Porridge", {{milk, 200, 0.01}, {9003, 1, 1}}, 0, 1});
        }
        testing_support::executeSql("nutridex.mde",
                                    "INSERT INTO Planner VALUES (1, 1, " + std::to_string(milk) + ", 1000)");
        // Opened through the menu action, as a user would do it.
        startup->findChild<QAction*>(QStringLiteral("mnuMyFoods"))->trigger();
        const auto windows = shownWindows(QStringLiteral("MyFoods"));
        ASSERT_EQ(windows.size(), 1);
        window = windows.front();
    }
    // One text for each row, such as "Milk|Food", in the order of the grid, so a comparison checks
    // the sorting as well.
    QStringList rows() const {
        auto* grid = control<QTableWidget>(window, "grdFoods");
        QStringList lines;
        for (int r = 0; r < grid->rowCount(); ++r)
            lines << grid->item(r, 0)->text() + QLatin1Char('|') + grid->item(r, 1)->text();
        return lines;
    }
};

TEST_F(MyFoodsWindowTest, DeleteAsksWithTheDaysAndRecipesThatUseTheFood) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("My Foods"));
    EXPECT_EQ(rows(), (QStringList{"Milk|Food", "Porridge|Recipe"}));
    control<QTableWidget>(window, "grdFoods")->selectRow(0);

    // The answer is set before the click, because the question is asked and answered while the
    // click is handled.
    dialogs.answerNext(ui::Answer::No);
    click(window, "cmdDelete");
    EXPECT_EQ(dialogs.last().text.toStdString(),
              "\"Milk\" is planned on 1 day and held in 1 recipe. Delete it, and take it out of them?");
    EXPECT_EQ(dialogs.last().title.toStdString(), "My Foods");
    // After No, the list and the planner must be as before.
    EXPECT_EQ(rows(), (QStringList{"Milk|Food", "Porridge|Recipe"}));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "1");

    dialogs.answerNext(ui::Answer::Yes);
    click(window, "cmdDelete");
    EXPECT_EQ(rows(), QStringList{"Porridge|Recipe"});
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "0");
    // Porridge held milk and food 9003; the latter remains, and so does the recipe.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Recipe_item"), "1");

    // Not in use: a plain question.
    dialogs.answerNext(ui::Answer::Yes);
    // No row is selected by the test this time: after a delete the selection has to be on a row
    // that is left.
    click(window, "cmdDelete");
    EXPECT_EQ(dialogs.last().text.toStdString(), "Delete \"Porridge\"?");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(control(window, "cmdEdit")->isEnabled());
}

TEST_F(MyFoodsWindowTest, EditShowsReadableValuesAndKeepsTheExactOnes) {
    control<QTableWidget>(window, "grdFoods")->selectRow(0);
    click(window, "cmdEdit");
    const auto foods = shownWindows(QStringLiteral("Food"));
    ASSERT_EQ(foods.size(), 1);
    QPointer<QWidget> food = foods.front();
    EXPECT_EQ(control<QLineEdit>(food, "txtName")->text(), QStringLiteral("Milk"));
    auto* values = control<QTableWidget>(food, "grdValues");
    QTableWidgetItem* energy = nullptr;
    // The row is found by its nutrient name, so the test does not depend on the order of the
    // values.
    for (int row = 0; row < values->rowCount(); ++row)
        if (values->item(row, 0)->text() == QStringLiteral("Energy"))
            energy = values->item(row, 1);
    ASSERT_NE(energy, nullptr);
    // The cell shows one decimal, and the tool tip carries the value to thirteen.
    EXPECT_EQ(energy->text(), QLocale().toString(83.3));
    EXPECT_EQ(energy->toolTip(), QLocale().toString(83.3333333333333, 'f', 13));

    control<QLineEdit>(food, "txtName")->setText(QStringLiteral("Whole milk"));
    click(food, "cmdSave");
    // Only the name was edited. The comparison is exact: had the shown 83.3 been written back, the
    // query would give 0.
    EXPECT_EQ(
        queryText("nutridex.mde", "SELECT NT_VALUE = 250.0 / 3 FROM Nutr_amt WHERE NT_C = 208 AND FD_C = " +
                                      std::to_string(milk)),
        "1");
    EXPECT_TRUE(food.isNull() || !food->isVisible());
    // The list is sorted by name, so the renamed food moves below Porridge.
    EXPECT_EQ(rows(), (QStringList{"Porridge|Recipe", "Whole milk|Food"}));
}

TEST_F(MyFoodsWindowTest, ExportWritesTheFileAndImportReportsEachRefusedLine) {
    dialogs.saveNext({QStringLiteral("mine.csv")});
    click(window, "cmdExport");
    QFile written(QStringLiteral("mine.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("Name,Portions,\"Calcium, Ca (mg)\",Energy (kcal),")) << bytes.toStdString();
    // The line breaks at both ends make this match a whole line. The value is written with sixteen
    // digits, not the 83.3 that the editor shows.
    EXPECT_NE(bytes.indexOf("\r\nMilk,,,83.33333333333333,,,,\r\n"), -1) << bytes.toStdString();

    QFile file(QStringLiteral("theirs.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name,Portions,Energy (kcal)\r\nMilk,,60\r\nRye bread,1 slice=35,250\r\nCake,,-3\r\n");
    file.close();
    dialogs.openNext(QStringLiteral("theirs.csv"));
    click(window, "cmdImport");
    EXPECT_EQ(dialogs.last().text.toStdString(),
              "1 food imported from \"theirs.csv\".\r"
              "Line 2: There is already a food of your own named \"Milk\". Please choose another name.\r"
              "Line 4: The value of Energy cannot be negative.");
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(rows(), (QStringList{"Milk|Food", "Porridge|Recipe", "Rye bread|Food"}));
}

} // namespace
