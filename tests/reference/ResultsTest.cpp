// The Results button: the staging of the selected nutrients and the four reference
// queries, checked against the small food database's numbers; and Clear.
#include "ReferenceDriver.h"

#include "reference/Results.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"
#include "ui/DataList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

using testing_support::ReferenceTest;

// Fixture for the tests below, which drive the reference window as a user would: pick a category,
// food and portion, select nutrients, press cmdButton_1, then read the Results window back as text
// rows. Expected numbers depend on the rows of the small database, so the derived fixtures change
// that database instead of the steps.
class ResultsWindow : public ReferenceTest {
protected:
    ::testing::AssertionResult pickFood(const char* category, const char* food,
                                        const char* portion = nullptr) {
        // The picks run from category to food to portion, and the first one that fails is returned
        // with its own message, so a caller's ASSERT_TRUE shows which entry was not found.
        if (auto picked = pick(combo(1), category); !picked)
            return picked;
        if (auto picked = pick(combo(2), food); !picked)
            return picked;
        // Without a portion, combo 3 is left untouched and the result counts as success. The tests
        // use this for values per 100 g.
        return portion ? pick(combo(3), portion) : ::testing::AssertionSuccess();
    }
};

// One run of the Results button: what to pick and what the window must then show.
struct QueryCase {
    const char* name;
    const char* category;
    const char* food;
    const char* portion; // nullptr: the food has none
    // An empty list means that no nutrient is selected, and the results then list whatever
    // nutrients the food has.
    QStringList nutrients;
    const char* title;
    // A row is its five cells joined by '|': item, measure, nutrient, value, unit. An empty cell
    // leaves two bars together, as in "Vitamin C, total ascorbic acid||mg", which is different
    // from a value of 0.
    QStringList rows;
    bool measuresInAnyOrder = false; // rows that differ only by a measure of the same factor
};

// The cases cover a portion or 100 g, each with and without selected nutrients. A value is the
// amount per 100 g times the portion's factor: butter has 24 mg of calcium per 100 g, so a
// tablespoon with the factor 0.142 gives 3.408.
TEST_F(ResultsWindow, EachQueryGivesTheFoodsValuesScaledToThePortionOrPer100g) {
    // "100 g" with a space is a real portion picked in combo 3, while "100g" is the measure shown
    // when no portion is picked. Rows are matched by factor and not by measure name, so picking "1
    // tbsp" of olive oil also lists "1 tablespoon". Nutrients sort without regard to case:
    // "sugars, total" comes before "Vitamin A, IU".
    const std::vector<QueryCase> cases = {
        {"portion, all nutrients",
         "Dairy and Egg Products",
         "Butter, salted",
         "1 tbsp",
         {},
         "Butter, salted (1 tbsp)",
         {"Butter, salted|1 tbsp|Calcium, Ca|3.408|mg", "Butter, salted|1 tbsp|Energy|101.814|kcal",
          "Butter, salted|1 tbsp|Protein|0.1207|g", "Butter, salted|1 tbsp|sugars, total|0.00852|g",
          "Butter, salted|1 tbsp|Vitamin A, IU|354.858|IU"}},
        {"per 100 g, all nutrients",
         "Fruits and Fruit Juices",
         "Bananas, raw",
         nullptr,
         {},
         "Bananas, raw (base of 100g)",
         {"Bananas, raw|100g|Energy|89|kcal", "Bananas, raw|100g|Protein|1.09|g",
          "Bananas, raw|100g|Vitamin C, total ascorbic acid|8.7|mg"}},
        {"portion, selected nutrients",
         "Fruits and Fruit Juices",
         "Apples, raw, with skin",
         "0.5 cup, chopped",
         {"Vitamin C, total ascorbic acid", "Energy"},
         "Apples, raw, with skin (0.5 cup, chopped)",
         {"Apples, raw, with skin|0.5 cup, chopped|Energy|17.3333316|kcal",
          "Apples, raw, with skin|0.5 cup, chopped|Vitamin C, total ascorbic acid|1.53333318|mg"}},
        {"per 100 g, selected nutrients, one the food lacks",
         "Fruits and Fruit Juices",
         "Bananas, raw",
         nullptr,
         {"Calcium, Ca", "Protein"},
         "Bananas, raw (base of 100g)",
         {"Bananas, raw|100g|Protein|1.09|g"}},
        {"a whole-number factor, all nutrients",
         "Baby Foods",
         "Babyfood, apple juice",
         "100 g",
         {},
         "Babyfood, apple juice (100 g)",
         {"Babyfood, apple juice|100 g|Energy|47|kcal",
          "Babyfood, apple juice|100 g|Vitamin C, total ascorbic acid|57.9|mg"}},
        {"two measures of one factor, all nutrients",
         "Fats and Oils",
         "Oil, olive",
         "1 tbsp",
         {},
         "Oil, olive (1 tbsp)",
         {"Oil, olive|1 tablespoon|Energy|119.34|kcal", "Oil, olive|1 tbsp|Energy|119.34|kcal",
          "Oil, olive|1 tablespoon|Protein|0|g", "Oil, olive|1 tbsp|Protein|0|g",
          "Oil, olive|1 tablespoon|Vitamin C, total ascorbic acid||mg",
          "Oil, olive|1 tbsp|Vitamin C, total ascorbic acid||mg"},
         true},
        {"two measures of one factor, selected nutrients",
         "Fats and Oils",
         "Oil, olive",
         "1 tablespoon",
         {"Energy"},
         "Oil, olive (1 tablespoon)",
         {"Oil, olive|1 tablespoon|Energy|119.34|kcal", "Oil, olive|1 tbsp|Energy|119.34|kcal"},
         true},
    };
    // The cases share one reference window, so a pass has to undo what the previous one left: the
    // nutrient selection at its start and the Results window at its end.
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed pick ends the whole test, because going on would compare the results of some
        // other food.
        ASSERT_TRUE(pickFood(c.category, c.food, c.portion));
        nutrientList()->deselectAll();
        ASSERT_TRUE(selectNutrients(c.nutrients));
        click("cmdButton_1");
        ASSERT_NE(results(), nullptr);
        // The reference window takes no input while its results are open.
        EXPECT_FALSE(reference->isEnabled());
        EXPECT_EQ(resultsTitle(), QString::fromLatin1(c.title));
        QStringList rows = gridRows();
        QStringList expected = c.rows;
        // Rows that tie on nutrient have no fixed order, so the nutrient order is checked on the
        // rows as they came. Only then are both lists sorted for the comparison; sorting first
        // would hide a wrong order from the query.
        if (c.measuresInAnyOrder) {
            // Sorted by food and nutrient only: the two measures may come in either order.
            const auto nutrientOf = [](const QString& row) {
                // Section 2, counted from 0, is the nutrient: "Energy" in "Oil, olive|1
                // tbsp|Energy|119.34|kcal".
                return row.section(QLatin1Char('|'), 2, 2);
            };
            for (qsizetype i = 1; i < rows.size(); ++i)
                EXPECT_LE(nutrientOf(rows[i - 1]).compare(nutrientOf(rows[i]), Qt::CaseInsensitive), 0);
            rows.sort();
            expected.sort();
        }
        EXPECT_EQ(rows, expected);
        EXPECT_TRUE(results()->close());
        // Deferred deletions are delivered here by hand, since the test does not return to an
        // event loop that would do it. Otherwise the closed window could linger into the next
        // case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(reference->isEnabled());
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Butter is used because it has five nutrients, among them long names and values, which gives the
// check for cut-off cells something to measure.
TEST_F(ResultsWindow, ShowsFiveBoundColumnsFillingTheGridWithNutrientsAndValuesWhole) {
    ASSERT_TRUE(pickFood("Dairy and Egg Products", "Butter, salted", "1 tbsp"));
    click("cmdButton_1");
    Results* window = results();
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents(); // the grid lays out its scroll bars
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Reference Results"));
    const auto* grid = testing_support::control<ui::DataGrid>(window, "DataGrid1");
    const QStringList headers = {"Item", "Measure", "Nutrient", "Value", "UNIT"};
    ASSERT_EQ(grid->model()->columnCount(), 5);
    int widths = 0;
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
        widths += grid->columnWidth(c);
    }
    // The columns fill the visible width exactly, leaving neither a gap nor a need to scroll
    // sideways. The viewport excludes the scroll bars, so their layout has to be settled before
    // this.
    EXPECT_EQ(widths, grid->viewport()->width());
    ASSERT_EQ(grid->rowCount(), 5);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c : {0, 1, 2, 3, 4})
            EXPECT_TRUE(grid->showsWhole(r, c)) << grid->cellText(r, c).toStdString();
    const auto* title = testing_support::control<QLabel>(window, "Title");
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pointSizeF(), 12.0);
    // A title that fits has no tooltip; the next test covers one that does not.
    EXPECT_EQ(title->toolTip(), QString());
}

TEST_F(ResultsWindow, ALongFoodNameIsElidedInTheTitleWhichKeepsThePortionAndHasTheWholeAsTooltip) {
    const QString name = QStringLiteral(
        "Butter, salted, whipped, with added vitamins A and D, from the farm of a very long name, "
        "packed in foil, unopened, stored cold, served at room temperature");
    // 1001 is the code of "Butter, salted". The rename must come before the pick, which looks the
    // food up by its new name. The name goes into the SQL text as it is, so it must not contain an
    // apostrophe.
    testing_support::executeSql("nutridex.mde", "UPDATE Food_nam SET FD_NM_E = '" + name.toStdString() +
                                                    "' WHERE FD_C = 1001");
    ASSERT_TRUE(pickFood("Dairy and Egg Products", name.toUtf8().constData(), "1 tbsp"));
    click("cmdButton_1");
    ASSERT_NE(results(), nullptr);
    const auto* title = testing_support::control<QLabel>(results(), "Title");
    const QString shown = title->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Butter, salted"))) << shown.toStdString();
    // U+2026 is the ellipsis. With the checks around it, this shows that the middle of the name is
    // cut while its start, its end and the portion stay.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("room temperature (1 tbsp)"))) << shown.toStdString();
    // The shortened title, wrapped to the label's width, must need no more height than the label
    // has.
    EXPECT_LE(title->heightForWidth(title->width()), title->height());
    EXPECT_EQ(title->toolTip(), name + QStringLiteral(" (1 tbsp)"));
}

// Three codes are staged beforehand, and none of them may survive. Vitamin C is named before
// Protein, yet 203 (Protein) is stored ahead of 401 (Vitamin C): the list's order counts, not the
// order of selecting.
TEST_F(ResultsWindow, StagingReplacesTheEarlierSelectionWithTheNewOneInListOrder) {
    testing_support::executeSql("nutridex.mde", "INSERT INTO SelectN VALUES (301), (318), (208)");
    ASSERT_TRUE(pickFood("Fruits and Fruit Juices", "Bananas, raw"));
    ASSERT_TRUE(selectNutrients({"Vitamin C, total ascorbic acid", "Protein"}));
    click("cmdButton_1");
    EXPECT_EQ(stagedCodes(), "203,401");
    EXPECT_EQ(gridRows(), (QStringList{"Bananas, raw|100g|Protein|1.09|g",
                                       "Bananas, raw|100g|Vitamin C, total ascorbic acid|8.7|mg"}));
    EXPECT_TRUE(dialogs.boxes().empty());
}

// With nothing selected, the staging does not touch SelectN, and the query does not filter by it
// either: the banana still shows its three nutrients although only 301 is staged.
TEST_F(ResultsWindow, ResultsWithoutSelectionLeaveSelectNAsItWas) {
    testing_support::executeSql("nutridex.mde", "INSERT INTO SelectN VALUES (301)");
    ASSERT_TRUE(pickFood("Fruits and Fruit Juices", "Bananas, raw"));
    click("cmdButton_1");
    EXPECT_EQ(gridRows().size(), 3);
    EXPECT_EQ(stagedCodes(), "301");
}

// Clear affects only the selection in the list. The entries, the picked portion's factor and the
// codes already staged in SelectN stay as they were.
TEST_F(ResultsWindow, ClearDeselectsEveryNutrientAndTheNextResultsListAll) {
    ASSERT_TRUE(pickFood("Dairy and Egg Products", "cheese, cheddar", "1 cup"));
    ASSERT_TRUE(selectNutrients({"Energy", "Protein"}));
    click("cmdButton_1");
    ASSERT_EQ(gridRows().size(), 2);
    results()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    click("cmdButton_0");
    EXPECT_EQ(nutrientList()->count(), 6);
    EXPECT_TRUE(selectedNutrients().isEmpty());
    EXPECT_TRUE(control<QWidget>("cmdButton_0")->isEnabled());
    EXPECT_TRUE(control<QWidget>("cmdButton_1")->isEnabled());
    EXPECT_TRUE(nutrientList()->isEnabled());
    EXPECT_EQ(text(3), QStringLiteral("2.27"));
    EXPECT_EQ(results(), nullptr);
    // The codes of the last results are still staged, in list order (Energy, then Protein) and not
    // by number. The next results must therefore ignore them and list three nutrients, with energy
    // at 403 x 2.27 = 914.81.
    EXPECT_EQ(stagedCodes(), "208,203");

    click("cmdButton_1");
    EXPECT_EQ(gridRows(), (QStringList{"cheese, cheddar|1 cup|Calcium, Ca|1636.67|mg",
                                       "cheese, cheddar|1 cup|Energy|914.81|kcal",
                                       "cheese, cheddar|1 cup|Protein|56.523|g"}));
}

TEST_F(ResultsWindow, ClosingResultsReturnsToThePicksAsTheyWere) {
    ASSERT_TRUE(pickFood("Dairy and Egg Products", "Butter, salted", "1 pat"));
    ASSERT_TRUE(selectNutrients({"Calcium, Ca"}));
    click("cmdButton_1");
    // A QPointer turns null when its window is deleted, so the test can check the deletion without
    // touching a dangling pointer.
    QPointer<Results> first = results();
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(reference->close()); // disabled while its results are open
    EXPECT_TRUE(first->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(reference->isEnabled());
    // The hidden boxes hold the category code, the food code and the portion's factor. Calcium for
    // a pat is thus 24 x 0.05 = 1.2 mg, as the second run shows.
    EXPECT_EQ((QStringList{text(1), text(2), text(3)}), (QStringList{"1", "1001", "0.05"}));
    EXPECT_EQ(combo(3)->currentIndex(), combo(3)->findText("1 pat"));
    EXPECT_EQ(selectedNutrients(), QStringList{"Calcium, Ca"});

    click("cmdButton_1");
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(gridRows(), QStringList{"Butter, salted|1 pat|Calcium, Ca|1.2|mg"});
}

// Rows without a field of the grid's columns are no results to show: the window reports it
// and goes, and the reference window takes input again.
TEST_F(ResultsWindow, RowsLackingAColumnsFieldCloseTheWindow) {
    ASSERT_TRUE(pickFood("Fruits and Fruit Juices", "Bananas, raw"));
    click("cmdButton_1");
    QPointer<Results> window = results();
    ASSERT_FALSE(window.isNull());
    // The window has already opened normally, so the one message box expected below can only come
    // from this query, which returns four of the five fields and leaves out UNIT.
    window->showQuery(
        {"SELECT 'Bananas, raw' AS Item, '100g' AS Measure, 'Energy' AS Nutrient, 89 AS Value"});
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("The column \"UNIT\" shows the field \"UNIT\", which the rows do not have."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.beeps(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(reference->isEnabled());
}

// A database whose SelectN refuses one of the codes, after the first was already stored.
class FailingStaging : public ResultsWindow {
protected:
    // The small database is built first, because the insert and the trigger need its SelectN
    // table. Code 208 stands for an earlier successful selection.
    void createTestDatabase() override {
        testing_support::createSmallDatabase();
        testing_support::executeSql(
            "nutridex.mde", "INSERT INTO SelectN VALUES (208);"
                            "CREATE TRIGGER SelectN_refuses_401 BEFORE INSERT ON SelectN "
                            "WHEN NEW.NT_C = 401 BEGIN SELECT RAISE(ABORT, 'SelectN refuses 401'); END;");
    }
};

// Protein (203) is stored before 401 is refused. Finding 208 alone afterwards shows that the whole
// staging was undone, both the removal of the old selection and the insert of 203. The grid then
// shows Energy, the nutrient of code 208, and not the two selected ones.
TEST_F(FailingStaging, ReportsOnceAndKeepsTheLastSuccessfulSelection) {
    ASSERT_TRUE(pickFood("Fruits and Fruit Juices", "Bananas, raw"));
    ASSERT_TRUE(selectNutrients({"Protein", "Vitamin C, total ascorbic acid"}));
    click("cmdButton_1");
    EXPECT_EQ(dialogs.beeps(), 1);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("SelectN refuses 401"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().buttons, ui::Buttons::Ok);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Nutridex"));
    EXPECT_EQ(stagedCodes(), "208");
    // The results still run, on the selection SelectN kept.
    EXPECT_EQ(gridRows(), QStringList{"Bananas, raw|100g|Energy|89|kcal"});
}

// A database without the staging table, so that both the staging and the query that reads the
// selection fail.
class MissingSelectN : public ResultsWindow {
protected:
    void createTestDatabase() override {
        testing_support::createSmallDatabase();
        testing_support::executeSql("nutridex.mde", "DROP TABLE SelectN;");
    }
};

TEST_F(MissingSelectN, TheStagingNamesTheMissingTableAndTheResultsStayEmpty) {
    ASSERT_TRUE(pickFood("Fruits and Fruit Juices", "Bananas, raw"));
    ASSERT_TRUE(selectNutrients({"Protein"}));
    click("cmdButton_1");
    // The staging's report, then the results query's own.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.beeps(), 2);
    // Only the start of the message is compared, so text after the table name does not matter.
    EXPECT_TRUE(dialogs.boxes()[0].text.startsWith(QStringLiteral("no such table: SelectN")))
        << dialogs.boxes()[0].text.toStdString();
    EXPECT_EQ(dialogs.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.boxes()[1].icon, ui::Icon::Critical);
    // The title depends on the picks alone and is set even though the query failed.
    EXPECT_EQ(resultsTitle(), QStringLiteral("Bananas, raw (base of 100g)"));
    EXPECT_TRUE(gridRows().isEmpty());
}

// A portion whose factor takes sixteen digits: its text in the hidden box is the factor's
// own number, so both the quoted Like and the unquoted '=' of the queries find its rows.
class ThirdOfAPortion : public ResultsWindow {
protected:
    void createTestDatabase() override {
        testing_support::createSmallDatabase();
        // The factor is written 1.0 / 3 because SQLite divides two integers as integers, and 1 / 3
        // would store 0. Food 9003 is "Bananas, raw", which otherwise has no portion to pick.
        testing_support::executeSql("nutridex.mde", "INSERT INTO Measure VALUES (8, '1 third');"
                                                    "INSERT INTO Conv_fac VALUES (9003, 8, 1.0 / 3);");
    }
};

TEST_F(ThirdOfAPortion, FindsItsRowsWithAndWithoutSelectedNutrients) {
    ASSERT_TRUE(pickFood("Fruits and Fruit Juices", "Bananas, raw", "1 third"));
    // All sixteen digits are needed: 0.333333333333333, with fifteen, reads back as a different
    // double and would not equal the stored factor.
    EXPECT_EQ(text(3), QStringLiteral("0.3333333333333333"));
    const QStringList all{"Bananas, raw|1 third|Energy|29.6666666666667|kcal",
                          "Bananas, raw|1 third|Protein|0.363333333333333|g",
                          "Bananas, raw|1 third|Vitamin C, total ascorbic acid|2.9|mg"};
    // The first pass selects nothing and the second selects two nutrients, so the factor is
    // matched by both kinds of query.
    for (const QStringList& nutrients : {QStringList{}, QStringList{"Energy", "Protein"}}) {
        nutrientList()->deselectAll();
        ASSERT_TRUE(selectNutrients(nutrients));
        click("cmdButton_1");
        ASSERT_NE(results(), nullptr);
        // Energy and Protein are the first two of the sorted rows, so the expected result of the
        // second pass is the head of the full list.
        EXPECT_EQ(gridRows(), nutrients.isEmpty() ? all : all.mid(0, 2));
        results()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
