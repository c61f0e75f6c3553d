/*
 * Drives the main window through its own controls and checks what follows: captions, tab order and
 * layout, the search with its messages and rows, and the windows that disable it while they are
 * open. The tests share the fixture's window, small database and scripted dialogs, which record
 * the boxes and beeps. Most set a text and press the search button through search(), then read the
 * outcome from the dialogs or from results() and resultRows(). An open results window disables the
 * main window, so a test that searches again has to close it first.
 */
#include "ShellFixture.h"

#include "app/SearchResults.h"
#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

namespace {

using Box = testing_support::ScriptedDialogs::Box;

class StartupTest : public ShellFixture {
protected:
    // Null when no results window is visible, and also when there is more than one.
    SearchResults* results() {
        const auto windows = shownWindows(QStringLiteral("SearchResults"));
        return windows.size() == 1 ? qobject_cast<SearchResults*>(windows.front()) : nullptr;
    }
    // The rows of the open results window as "name|group; ...".
    std::string resultRows() {
        // The text for a missing window keeps that case apart from an open window without rows,
        // which gives an empty string.
        SearchResults* window = results();
        if (!window)
            return "(no results window)";
        std::string rows;
        const auto* grid = control<ui::DataGrid>(window, "DBGrid1");
        // rowCount() counts the rows read so far, and a long result is read on only as the grid
        // scrolls. The few foods of this database fit the first page, so here it is the whole
        // result.
        for (int r = 0; r < grid->rowCount(); ++r)
            rows += (r ? "; " : "") + grid->cellText(r, 0).toStdString() + "|" +
                    grid->cellText(r, 1).toStdString();
        return rows;
    }
};

TEST_F(StartupTest, ShowsItsCaptionsAndTakesTabsInTheirOrder) {
    EXPECT_EQ(startup->windowTitle(), QStringLiteral("Velora's Diet Database"));
    // Equal smallest and largest sizes mean that the user can't resize the window.
    EXPECT_EQ(startup->minimumSize(), startup->maximumSize());
    const std::pair<const char*, QString> texts[] = {
        {"Title", QStringLiteral("Velora's Diet Database")},
        {"cmdButton_0", QStringLiteral("&Reference")},
        {"cmdButton_1", QStringLiteral("&Planner")},
        {"cmdButton_2", QStringLiteral("&Search")},
        {"cmdClear", QStringLiteral("&Clear")},
        {"cmdAbout", QStringLiteral("&About")},
        {"Labels_0",
         QStringLiteral("Finds the general nutrient values of food depending on the categories and "
                        "items selected. A multi-select list box determines which results are shown.")},
        {"Labels_1", QStringLiteral("Quickly calculates the nutrient values of listed items. Useful for "
                                    "calculating nutrient values prior to consumption or cooking.")},
    };
    // A name in the table must belong to a label or a push button, as the caption comes from
    // whichever of the two casts succeeds.
    for (const auto& [name, text] : texts) {
        QWidget* widget = control(startup, name);
        const auto* label = qobject_cast<QLabel*>(widget);
        const auto* button = qobject_cast<QPushButton*>(widget);
        EXPECT_EQ(label ? label->text() : button->text(), text) << name;
        if (button) {
            // With either flag set, a button could be the one that Enter presses by default.
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << name;
        }
    }
    const QFont title = control(startup, "Title")->font();
    EXPECT_TRUE(title.bold() && title.underline());
    EXPECT_EQ(control<QLineEdit>(startup, "Text1")->text(), QString());

    QStringList order;
    // The focus chain is a ring through all the widgets of the window, also those Tab passes over,
    // which the policy test leaves out. The walk ends when it is back at its first button. The
    // condition has to come last, because it is already false before the first step.
    QWidget* widget = control(startup, "cmdButton_0");
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != control(startup, "cmdButton_0"));
    EXPECT_EQ(order.join(' '), QStringLiteral("cmdButton_0 cmdButton_1 cmdButton_2 Text1 cmdClear cmdAbout"));
}

TEST_F(StartupTest, DescriptionsShowWholeApartFromEachOtherAndThePlannerTextIsLevelWithItsButton) {
    // The German texts are longer: they must fit the same places.
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        ui::installTranslations(QLocale(QString::fromLatin1(locale)));
        // Installing a language does not change a window already made, so the main window is made
        // anew in each. The last pass leaves German installed; TearDown puts English back.
        delete startup.data();
        startup = ui::Window::open<Startup>(nullptr);
        const auto* reference = control<QLabel>(startup, "Labels_0");
        const auto* planner = control<QLabel>(startup, "Labels_1");
        // Where each label's text runs, top to bottom.
        const auto textTop = [](const QLabel* label) {
            // The text starts below the label's top margin, not at the label's own top edge.
            return label->y() + label->contentsMargins().top();
        };
        // Wraps the text at the label's width and takes the height it needs. The 1000 is only
        // ample room to wrap in, so a text too long for its label gives a bottom beyond the label
        // instead of being cut to it.
        const auto textBottom = [&](const QLabel* label) {
            return textTop(label) +
                   label->fontMetrics()
                       .boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text())
                       .height();
        };
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height. A
        // label at 100 with height 40 has bottom() 139, and its text may end at 140.
        for (const QLabel* label : {reference, planner})
            EXPECT_LE(textBottom(label), label->geometry().bottom() + 1) << label->objectName().toStdString();
        // At least a third of a line stays free between the two texts: with a font height of 16, 5
        // pixels by whole-number division.
        EXPECT_GE(textTop(planner) - textBottom(reference), planner->fontMetrics().height() / 3);

        const QWidget* button = control(startup, "cmdButton_1");
        // It is the first line that is level with the button, not the middle of the label, so a
        // text that wraps to more lines in another language only grows downwards. The tolerance of
        // one pixel takes up the rounding of both middles.
        const int firstLineMiddle = textTop(planner) + planner->fontMetrics().height() / 2;
        EXPECT_NEAR(firstLineMiddle, button->geometry().center().y(), 1);
        EXPECT_LE(textBottom(planner), control(startup, "cmdButton_2")->y());
    }
}

TEST_F(StartupTest, EmptySearchTextIsRefusedWithABeep) {
    search(QString());
    // Stops the test unless there is exactly one box, as the checks below read the last one.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Please enter a search item first."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Search Database"));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(results(), nullptr);
    EXPECT_TRUE(startup->isEnabled());
}

// In SQLite's own LIKE, '%' matches any text and '_' any one character, so either would find foods
// if it reached such a pattern as it is. The text with quotes could likewise become a condition
// true of every name if it were pasted into the statement.
TEST_F(StartupTest, TextNoNameContainsOpensNoResultsWindow) {
    // Quotes and SQL are plain text; '%' and '_' mean nothing to this Like.
    for (const QString& text : {QStringLiteral("zzz"), QStringLiteral("' OR 'a' Like '*"),
                                QStringLiteral("%"), QStringLiteral("_")}) {
        // Forgets the box of the text before, so that the count of one below is for this search
        // alone.
        dialogs.clear();
        search(text);
        ASSERT_EQ(dialogs.boxes().size(), 1u) << text.toStdString();
        EXPECT_EQ(dialogs.last().text, QStringLiteral("Sorry, no item were found."));
        EXPECT_EQ(dialogs.last().icon, ui::Icon::Information);
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Search Results"));
        EXPECT_EQ(results(), nullptr) << text.toStdString();
        EXPECT_TRUE(startup->isEnabled());
        // The text stays in the box after a search without a match, ready to be corrected.
        EXPECT_EQ(control<QLineEdit>(startup, "Text1")->text(), text);
    }
}

TEST_F(StartupTest, MatchesAreListedByNameIgnoringCaseWithTheirGroups) {
    // A text matches anywhere in a name. '?' stands for one character, so "r?w" finds "raw";
    // "[bc]a" finds a b or c followed by an a, as in "Babyfood" and "Bananas"; '*' stands for any
    // run, so "e, c*d" spans "e, chedd" in "cheese, cheddar". The rows of "AP" show the order: by
    // plain character codes the small "apricots" would come after "Babyfood", not before it.
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("AP"),
         "Apples, raw, with skin|Fruits and Fruit Juices; apricots, dried|Fruits and Fruit "
         "Juices; Babyfood, apple juice|Baby Foods"},
        {QStringLiteral("chef's"), "Chef's salad|vegetables and Vegetable Products"},
        {QStringLiteral("r?w"),
         "Apples, raw, with skin|Fruits and Fruit Juices; Bananas, raw|Fruits and Fruit Juices"},
        {QStringLiteral("[bc]a"), "Babyfood, apple juice|Baby Foods; Bananas, raw|Fruits and Fruit Juices"},
        {QStringLiteral("e, c*d"), "cheese, cheddar|Dairy and Egg Products"},
    };
    for (const auto& [text, rows] : cases) {
        search(text);
        EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.last().text.toStdString();
        EXPECT_EQ(resultRows(), rows) << text.toStdString();
        if (SearchResults* window = results()) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Search Results"));
            EXPECT_EQ(
                control<ui::DataGrid>(window, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
                QStringLiteral("Food Name"));
            EXPECT_EQ(
                control<ui::DataGrid>(window, "DBGrid1")->model()->headerData(1, Qt::Horizontal).toString(),
                QStringLiteral("Food Group"));
            // Needed before the next pass: while this window is open the main window is disabled,
            // and the click of search() would do nothing.
            closeWindow(window);
        }
    }
    // A blank is searched for like any other text: every name here holds one.
    search(QStringLiteral(" "));
    ASSERT_NE(results(), nullptr);
    // The number of foods in the small database, so a food added there changes it.
    EXPECT_EQ(control<ui::DataGrid>(results(), "DBGrid1")->rowCount(), 8);
}

// Case is ignored beyond ASCII in the order as in the match: the accented capital of one
// name does not put it before a name that sorts first in small letters.
TEST_F(StartupTest, AccentedNamesAreSortedIgnoringCase) {
    // The literals are split after each accented letter because a hex escape takes in every hex
    // digit that follows, and the c of "clair" is one. The capital has the lower code and goes in
    // first with the lower FD_C, so neither byte order nor order of entry would put "almond" ahead
    // of "chocolate"; only an order that ignores case does.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Food_nam VALUES (1101, '\xC3\x89"
                                                "clair, chocolate', 1), "
                                                "(1102, '\xC3\xA9"
                                                "clair, almond', 1);");
    // The small and the capital letter must each find both names, and "*" lists them among all the
    // others.
    for (const QString& text :
         {QStringLiteral("\u00E9clair"), QStringLiteral("\u00C9CLAIR"), QStringLiteral("*")}) {
        search(text);
        const std::string rows = resultRows();
        // Looks for the two rows as neighbours in this order rather than comparing the whole list,
        // since "*" brings the other foods too.
        EXPECT_NE(rows.find("\xC3\xA9"
                            "clair, almond|Dairy and Egg Products; \xC3\x89"
                            "clair, chocolate|Dairy and Egg Products"),
                  std::string::npos)
            << text.toStdString() << ": " << rows;
        if (SearchResults* window = results())
            closeWindow(window);
    }
}

TEST_F(StartupTest, ResultsWindowDisablesTheMainWindowUntilItCloses) {
    search(QStringLiteral("apple"));
    // A QPointer turns null when its window is deleted, which lets the test see below that closing
    // the window also deletes it.
    QPointer<SearchResults> first = results();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(startup->isEnabled());
    // Buttons of a disabled window are disabled with it, so neither click may open anything: still
    // one results window, and no Reference.
    click(startup, "cmdButton_2");
    click(startup, "cmdButton_0");
    EXPECT_EQ(shownWindows(QStringLiteral("SearchResults")).size(), 1);
    EXPECT_TRUE(shownWindows(QStringLiteral("Reference")).isEmpty());
    EXPECT_FALSE(closeWindow(startup));
    // Stops here if the main window went after all, as the rest of the test uses it.
    ASSERT_FALSE(startup.isNull());

    EXPECT_TRUE(closeWindow(first));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(startup->isEnabled());
    // Closing must leave the main window fit for a further search, not merely enabled.
    search(QStringLiteral("apple"));
    EXPECT_EQ(resultRows(),
              "Apples, raw, with skin|Fruits and Fruit Juices; Babyfood, apple juice|Baby Foods");
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Rows without a field of the grid's columns are refused when the window opens, through the
// program's failure reporting, rather than shown with a blank column.
TEST_F(StartupTest, ResultsLackingAColumnsFieldDoNotOpenTheWindow) {
    // A valid query that gives the group's FD_GRP_C but not its GRP_NM_E, which the second column
    // shows. The rows are fetched first, so what fails is the opening of the window and not the
    // query.
    data::DataControl found(data::settings::SearchDatabase, "SELECT FD_NM_E, FD_GRP_C FROM Food_nam");
    found.refresh();
    // The window is opened without the search button, so the test wraps the call in the failure
    // reporting itself and gives the box its title.
    ui::reportFailures(QStringLiteral("Search Item"),
                       [&] { ui::Window::open<SearchResults>(startup, found); });
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral(
                  "The column \"Food Group\" shows the field \"GRP_NM_E\", which the rows do not have."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Search Item"));
    // Goes through all top-level windows and not only the visible ones, so a window half made and
    // never shown would be found too.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("SearchResults")) << "a results window was left";
    EXPECT_TRUE(startup->isEnabled());
}

TEST_F(StartupTest, ClearEmptiesTheTextAndDoesNothingElse) {
    control<QLineEdit>(startup, "Text1")->setText(QStringLiteral("apple"));
    click(startup, "cmdClear");
    EXPECT_EQ(control<QLineEdit>(startup, "Text1")->text(), QString());
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(startup->isEnabled());
    EXPECT_EQ(data::DataControl::openCount(), 0); // no search ran
}

TEST_F(StartupTest, MissingDatabaseIsReportedUnderSearchItem) {
    // The file goes after the main window has opened, so the failure comes from the search itself.
    std::filesystem::remove("nutridex.mde");
    search(QStringLiteral("apple"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    // Only the file's name is looked for; the rest of the message is left open.
    EXPECT_NE(dialogs.last().text.indexOf(QStringLiteral("nutridex.mde")), -1)
        << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Search Item"));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(results(), nullptr);
    EXPECT_TRUE(startup->isEnabled());
}

TEST_F(StartupTest, EachWindowItOpensDisablesItUntilThatWindowCloses) {
    // Each button with the object name of the window it opens, which is what shownWindows()
    // compares, not the caption.
    const std::pair<const char*, QString> buttons[] = {
        {"cmdButton_0", QStringLiteral("Reference")},
        {"cmdButton_1", QStringLiteral("PlannerDialog")},
        {"cmdAbout", QStringLiteral("About")},
    };
    for (const auto& [button, window] : buttons) {
        click(startup, button);
        const auto opened = shownWindows(window);
        ASSERT_EQ(opened.size(), 1) << button;
        EXPECT_FALSE(startup->isEnabled()) << button;
        // The main window refuses to close while the other is open, and must still be there for
        // the next line to close that one.
        EXPECT_FALSE(closeWindow(startup)) << button;
        EXPECT_TRUE(closeWindow(opened.front())) << button;
        EXPECT_TRUE(startup->isEnabled()) << button;
    }
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.last().text.toStdString();
    // With nothing else open the main window does close and is deleted. TearDown copes with that,
    // as it goes by the top-level windows that exist and not by startup.
    EXPECT_TRUE(closeWindow(startup));
    EXPECT_TRUE(startup.isNull());
}

} // namespace

namespace {

// The menu bar stands above the client area, whose controls keep the places of the layout;
// its access key is one no button takes, and Ctrl+D opens the Diary.
TEST_F(StartupTest, TheMenuBarOpensTheDiaryAndLeavesTheClientAreaAsItWas) {
    auto* bar = control<QMenuBar>(startup, "mnuBar");
    // Read from the bar itself, since its height depends on the style and font in use. The places
    // expected below are those of the layout moved down by it.
    const int barHeight = bar->height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(startup->height(), ui::twips(2955) + barHeight);
    EXPECT_EQ(startup->width(), ui::twips(7530));
    // Only the top edge takes in the bar's height; the left edge, width and height are the
    // layout's own.
    EXPECT_EQ(control(startup, "cmdButton_0")->geometry(),
              QRect(ui::twips(360), ui::twips(960) + barHeight, ui::twips(1215), ui::twips(375)));
    EXPECT_EQ(control(startup, "Text1")->geometry(),
              QRect(ui::twips(1800), ui::twips(2160) + barHeight, ui::twips(3735), ui::twips(375)));

    const QList<QAction*> menus = bar->actions();
    // Both entries are read by index below, so a different number has to stop the test here.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Diary"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("F&oods"));
    const QList<QAction*> items = menus.front()->menu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front()->text(), QStringLiteral("Open &Diary"));
    EXPECT_EQ(items.front()->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    // "&Diary" answers to Alt+D and "F&oods" to Alt+O, while the buttons take R, P, S, C and A. Qt
    // treats a key shared by two controls as ambiguous and presses neither outright, so a new
    // caption needs a letter still free.
    EXPECT_NE(QKeySequence::mnemonic(menus[0]->text()), QKeySequence::mnemonic(menus[1]->text()));
    for (const QAction* menu : menus)
        for (const char* button : {"cmdButton_0", "cmdButton_1", "cmdButton_2", "cmdClear", "cmdAbout"})
            EXPECT_NE(QKeySequence::mnemonic(control<QPushButton>(startup, button)->text()),
                      QKeySequence::mnemonic(menu->text()))
                << button << " " << menu->text().toStdString();

    // Runs the action as choosing it from the menu does. The shortcut itself is checked above only
    // as a setting; no key is pressed.
    items.front()->trigger();
    const QList<QWidget*> opened = shownWindows(QStringLiteral("Diary"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front()->windowTitle(), QStringLiteral("Diary"));
    EXPECT_FALSE(startup->isEnabled());
    // Closed directly and not through closeWindow(), so no deferred deletion is sent before the
    // next check: closing alone has to enable the main window.
    opened.front()->close();
    EXPECT_TRUE(startup->isEnabled());
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
