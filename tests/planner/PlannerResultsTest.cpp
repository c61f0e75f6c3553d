/*
 * Drives the totals window from opening to finished export against a small database in a scratch
 * folder, with the dialogs answered by a script. A test sets up rows with SQL, opens the window
 * from a plain opener widget, queues a title and a path, and clicks the export button. It then
 * reads back the dialogs that were shown, the grid cells and the bytes on disk. Answers must be
 * queued before the click, and the dialog log cleared between exports, because the prompts are
 * checked by their position in it.
 */
#include "planner/PlannerResults.h"
#include "planner/TotalsExport.h"

#include "data/Error.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/DataGrid.h"
#include "ui/Layout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Box = testing_support::ScriptedDialogs::Box;

// The order matters: entry 0 is the one the dialog must preselect, and tests pass entry 1 to
// choose CSV, so inserting a filter in front of these shifts both.
const QStringList Filters = {QStringLiteral("Tab-delimited text (*.txt)"),
                             QStringLiteral("CSV, comma-separated values (*.csv)"),
                             QStringLiteral("PDF, the day report (*.pdf)")};
const QString TitlePrompt =
    QStringLiteral("Enter a report title, for example, recipe name, meal, etc (optional).");

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened reads as an
// empty string, so a comparison with expected text fails instead of throwing.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Without a CR LF, find gives npos and the whole text comes back, so a lone LF as line end would
// show up as a mismatch.
std::string firstLine(const std::string& bytes) {
    return bytes.substr(0, bytes.find("\r\n"));
}

class PlannerResultsTest : public ::testing::Test {
protected:
    // The scratch folder is a member and so exists before this runs. The fixture SQL needs the
    // tables, hence the database is created first.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        testing_support::createSmallDatabase();
        testing_support::executeSql("nutridex.mde", testing_support::fixtureSql("planner-totals.sql"));
    }
    void TearDown() override {
        if (m_window)
            m_window->close();
        // No event loop runs between tests, so a deferred deletion would stay pending; sending it
        // here destroys the closed window while the opener and the scratch folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
    }

    void open() { m_window = ui::Window::open<PlannerResults>(&m_opener); }
    ui::DataGrid* grid() const { return testing_support::control<ui::DataGrid>(m_window, "DataGrid1"); }
    void clickExport() {
        QTest::mouseClick(testing_support::control<QPushButton>(m_window, "cmdExport"), Qt::LeftButton);
    }
    // Answers the title prompt and the save dialog, and clicks "Export".
    void exportTo(const QString& path, const QString& title, const QString& filter = {}) {
        // Both answers go in ahead of the click, since the title prompt and the save dialog come
        // up while the click is being handled. An empty path stands for cancelling the save
        // dialog, and an empty filter leaves the choice of format to the default.
        m_dialogs.typeNext(title);
        m_dialogs.saveNext({path, filter});
        clickExport();
    }
    // The title prompt, then the save dialog; in the folder and proposing the name where given.
    void expectPrompts(const QString& folder = {}, const QString& name = {}) const {
        // Two is a minimum because a result message usually follows as a third box. The assertion
        // leaves only this helper, not the calling test, but it keeps the indexing below within
        // bounds.
        ASSERT_GE(m_dialogs.boxes().size(), 2u);
        const Box& title = m_dialogs.boxes()[0];
        EXPECT_EQ(title.kind, Box::Kind::Input);
        EXPECT_EQ(title.text, TitlePrompt);
        EXPECT_EQ(title.title, QStringLiteral("Report Title"));
        EXPECT_EQ(title.defaultText, QString());
        const Box& file = m_dialogs.boxes()[1];
        EXPECT_EQ(file.kind, Box::Kind::SaveFile);
        EXPECT_EQ(file.title, QStringLiteral("Export Meal Planner Results"));
        EXPECT_EQ(file.filters, Filters);
        EXPECT_EQ(file.selectedFilter, Filters[0]);
        // Folders are compared as absolute paths, so a trailing slash or a relative spelling makes
        // no difference; an empty argument skips the check.
        if (!folder.isEmpty()) {
            EXPECT_EQ(QFileInfo(file.defaultText).absolutePath(), QDir(folder).absolutePath());
        }
        if (!name.isEmpty()) {
            EXPECT_EQ(QFileInfo(file.defaultText).fileName(), name);
        }
    }
    void expectFailureShown(const QString& text) const {
        // Exactly three boxes: title prompt, save dialog and the failure message. A second message
        // or a repeated prompt would break the count.
        ASSERT_EQ(m_dialogs.boxes().size(), 3u);
        const Box& box = m_dialogs.last();
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_EQ(box.buttons, ui::Buttons::Ok);
        EXPECT_EQ(box.title, QStringLiteral("Report Title"));
        EXPECT_EQ(m_dialogs.beeps(), 1);
    }

    // Members are destroyed in reverse order, so the folder outlives the opener and the dialog
    // script. The window is held by a QPointer because it deletes itself after closing, and the
    // pointer then turns null instead of dangling.
    testing_support::ScopedWorkDir m_dir;
    testing_support::ScriptedDialogs m_dialogs;
    QWidget m_opener;
    QPointer<PlannerResults> m_window;
};

TEST_F(PlannerResultsTest, ShowsOneTotalPerNutrientAndUnitWhileTheOpenerIsDisabled) {
    open();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Meal Planner Results"));
    EXPECT_EQ(testing_support::control<QLabel>(m_window, "Title")->text(),
              QStringLiteral("Meal Planner Results"));
    EXPECT_EQ(testing_support::control<QPushButton>(m_window, "cmdExport")->text(),
              QStringLiteral("&Export"));
    EXPECT_FALSE(m_opener.isEnabled());

    const ui::DataGrid* totals = grid();
    ASSERT_EQ(totals->model()->columnCount(), 3);
    QStringList headers;
    for (int c = 0; c < 3; ++c)
        headers << totals->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("Nutrient"), QStringLiteral("Value"), QStringLiteral("UNIT")}));
    QStringList rows;
    for (int r = 0; r < totals->rowCount(); ++r)
        rows << totals->cellText(r, 0) + u'|' + totals->cellText(r, 1) + u'|' + totals->cellText(r, 2);
    // A sum of 0 and a sum without any value are different results: calcium shows "0", while
    // vitamin C has an empty cell between its two bars.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Calcium, Ca|0|mg"), QStringLiteral("Energy|343.34|kcal"),
                                 QStringLiteral("Folate, total|76|µg"), QStringLiteral("Protein|19.6|g"),
                                 QStringLiteral("Vitamin C, total ascorbic acid||mg")}));

    EXPECT_TRUE(m_window->close());
    // Closing only schedules the deletion; the pointer becomes null once this event is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    EXPECT_TRUE(m_opener.isEnabled());
}

// In German: a decimal comma, fifteen significant digits at most, no digit grouping, in
// the grid and in the exported file alike.
TEST_F(PlannerResultsTest, GridAndExportShowTotalsInTheUsersNumberForm) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // One row of 1000 times a third: energy becomes 239000, which would reveal digit grouping, and
    // protein 283,333333333333, which has exactly fifteen significant digits.
    testing_support::executeSql("nutridex.mde",
                                "DELETE FROM Planner; INSERT INTO Planner VALUES (1000, 1.0 / 3, 1001, 1);");
    open();
    QStringList rows;
    for (int r = 0; r < grid()->rowCount(); ++r)
        rows << grid()->cellText(r, 0) + u'|' + grid()->cellText(r, 1);
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral("Calcium, Ca|8000"), QStringLiteral("Energy|239000"),
                           QStringLiteral("Protein|283,333333333333"), QStringLiteral("sugars, total|20"),
                           QStringLiteral("Vitamin A, IU|833000")}));
    exportTo(QStringLiteral("lunch.txt"), QStringLiteral("Lunch"));
    EXPECT_EQ(m_dialogs.last().text, QStringLiteral("Export completed: lunch.txt"));
    const std::string bytes = fileBytes("lunch.txt");
    // Starting at "Calcium" leaves out the head, whose date line changes from day to day.
    EXPECT_EQ(bytes.substr(bytes.find("Calcium")), "Calcium, Ca\t8000\tmg\r\nEnergy\t239000\tkcal\r\n"
                                                   "Protein\t283,333333333333\tg\r\nsugars, total\t20\tg\r\n"
                                                   "Vitamin A, IU\t833000\tIU\r\n");
}

TEST_F(PlannerResultsTest, TheTotalsFillTheGridAndEveryValueShowsWhole) {
    // A long planner gives long sums.
    testing_support::executeSql("nutridex.mde", "UPDATE Planner SET Amount = 1234.5678");
    open();
    QCoreApplication::processEvents(); // the grid lays out its scroll bars
    const ui::DataGrid* totals = grid();
    ASSERT_EQ(totals->rowCount(), 5);
    // Equal widths mean there is neither an empty strip beside the last column nor a need to
    // scroll sideways.
    EXPECT_EQ(totals->columnWidth(0) + totals->columnWidth(1) + totals->columnWidth(2),
              totals->viewport()->width());
    // Qt's common style insets item text by the focus frame margin plus one pixel on either side,
    // so the text width alone would understate the room a value needs.
    const int margins = 2 * (totals->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, totals) + 1);
    int widest = 0;
    for (int r = 0; r < totals->rowCount(); ++r) {
        const QString value = totals->cellText(r, 1);
        widest = std::max(widest, totals->fontMetrics().horizontalAdvance(value) + margins);
        EXPECT_TRUE(totals->showsWhole(r, 0) && totals->showsWhole(r, 2)) << r;
    }
    EXPECT_GE(totals->columnWidth(1), widest);
    // Guards the check above: if the values fitted the layout's width anyway, a column that never
    // grew would pass too.
    EXPECT_GT(widest, ui::twips(1005)); // wider than the layout's column
}

TEST_F(PlannerResultsTest, ExportWritesTheTitleLineFromTheAnswer) {
    struct Case {
        QString answer; // cancelling the title prompt answers the empty text
        std::string line;
    };
    // Only an empty answer falls back to the window's heading. Two spaces count as a title, and
    // with the space before "Nutrient" the line starts with three.
    const Case cases[] = {
        {QString(), "Meal Planner Results"},
        {QStringLiteral("Lunch"), "Lunch Nutrient Values"},
        {QStringLiteral("  "), "   Nutrient Values"},
    };
    open();
    for (const Case& c : cases) {
        m_dialogs.clear();
        // The date text is taken before and after the export, so a run that crosses midnight
        // accepts either day.
        const QString before = planner::exportDateText(QDate::currentDate());
        exportTo(QStringLiteral("lunch.txt"), c.answer);
        const QString after = planner::exportDateText(QDate::currentDate());
        expectPrompts();
        ASSERT_EQ(m_dialogs.boxes().size(), 3u);
        EXPECT_EQ(m_dialogs.last().text, QStringLiteral("Export completed: lunch.txt"));
        EXPECT_EQ(m_dialogs.last().icon, ui::Icon::Information);
        EXPECT_EQ(m_dialogs.last().title, QStringLiteral("Report Title"));
        EXPECT_EQ(m_dialogs.beeps(), 0);

        const std::string bytes = fileBytes("lunch.txt");
        EXPECT_EQ(firstLine(bytes), c.line);
        // Skips the title line and its two CR LF bytes to reach the second line.
        const std::string date = firstLine(bytes.substr(c.line.size() + 2));
        EXPECT_TRUE(date == "generated on " + before.toStdString() ||
                    date == "generated on " + after.toStdString())
            << date;
        // The unit column is headed "Unit" in the file although the grid shows "UNIT".
        EXPECT_NE(bytes.find("\r\n\r\nNutrient\tValue\tUnit\r\n\r\nCalcium, Ca\t0\tmg\r\n"),
                  std::string::npos);
    }
    // The grid still shows every total after exporting from its record set.
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_EQ(grid()->cellText(4, 0), QStringLiteral("Vitamin C, total ascorbic acid"));
}

TEST_F(PlannerResultsTest, CancellingTheSaveDialogWritesNothingAndSaysNothing) {
    open();
    // The empty path cancels the save dialog after a title was given, so two boxes and no result
    // message are expected.
    exportTo(QString(), QStringLiteral("Lunch"));
    ASSERT_EQ(m_dialogs.boxes().size(), 2u);
    EXPECT_EQ(m_dialogs.last().kind, Box::Kind::SaveFile);
    EXPECT_EQ(m_dialogs.beeps(), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              1)
        << "a file besides the database";
}

TEST_F(PlannerResultsTest, AFolderOrAMissingFolderIsReportedUnderTheTitlePrompt) {
    struct Case {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {QDir::homePath() + QStringLiteral("/"), qt_error_string(EISDIR)}, // the untouched default
        {QStringLiteral("missing/lunch.txt"), qt_error_string(ENOENT)},
    };
    open();
    for (const Case& c : cases) {
        m_dialogs.clear();
        exportTo(c.path, QStringLiteral("Lunch"));
        expectPrompts();
        // The two-argument form of arg fills both places in one pass, so a percent sign in the
        // path is not taken for a placeholder.
        expectFailureShown(QStringLiteral("Cannot create the file \"%1\": %2.").arg(c.path, c.reason));
    }
}

TEST_F(PlannerResultsTest, TheDialogProposesANameFromTheTitleInTheLastFolder) {
    std::filesystem::create_directory("reports");
    const QString reports = QString::fromStdString(std::filesystem::absolute("reports").string());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    open();
    // The first time in the user's own folder; the window's heading names an untitled report.
    exportTo(reports + QStringLiteral("/lunch.txt"), QString());
    expectPrompts(QDir::homePath(), QStringLiteral("Meal Planner Results ") + today + QStringLiteral(".txt"));
    EXPECT_EQ(m_dialogs.last().text,
              QStringLiteral("Export completed: ") + reports + QStringLiteral("/lunch.txt"));

    // Then in the folder saved in, kept in the database for the next session.
    m_dialogs.clear();
    // Characters that cannot stand in a file name become hyphens in the proposal: the colon and
    // the slash of "Tea: 2/3 cup" give "Tea- 2-3 cup".
    exportTo(reports + QStringLiteral("/b.txt"), QStringLiteral("Tea: 2/3 cup"));
    expectPrompts(reports, QStringLiteral("Tea- 2-3 cup ") + today + QStringLiteral(".txt"));
    // The second window has nothing from the first but the database, so the folder it proposes
    // must have been stored there.
    m_window->close();
    open();
    m_dialogs.clear();
    // Leading dots are dropped from the proposed name, which would otherwise be a hidden file on
    // Unix.
    exportTo(reports + QStringLiteral("/c.txt"), QStringLiteral("..Supper"));
    expectPrompts(reports, QStringLiteral("Supper ") + today + QStringLiteral(".txt"));

    // A kept folder that is gone gives the user's own folder again.
    std::filesystem::remove_all("reports");
    m_dialogs.clear();
    exportTo(QStringLiteral("d.txt"), QStringLiteral("Lunch"));
    expectPrompts(QDir::homePath());
}

TEST_F(PlannerResultsTest, TheChosenFilterPicksTheFormatAndItsSuffix) {
    // CSV writes '.' decimals and UTF-8 whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    // A name without a suffix takes the filter's; one with a suffix keeps it.
    exportTo(QStringLiteral("lunch"), QStringLiteral("Lunch"), Filters[1]);
    EXPECT_EQ(m_dialogs.last().text, QStringLiteral("Export completed: lunch.csv"));
    // CSV holds just the header and the rows, without title or date line. The micro sign is the
    // two bytes C2 B5, and names with a comma are quoted.
    EXPECT_EQ(fileBytes("lunch.csv"), "Nutrient,Value,Unit\r\n"
                                      "\"Calcium, Ca\",0,mg\r\n"
                                      "Energy,343.34,kcal\r\n"
                                      "\"Folate, total\",76,\xC2\xB5g\r\n"
                                      "Protein,19.6,g\r\n"
                                      "\"Vitamin C, total ascorbic acid\",,mg\r\n");

    // The suffix .dat stays and the filter alone decides the format, here tab-delimited with the
    // German decimal comma.
    exportTo(QStringLiteral("lunch.dat"), QStringLiteral("Lunch"), Filters[0]);
    const std::string tabs = fileBytes("lunch.dat");
    EXPECT_EQ(firstLine(tabs), "Lunch Nutrient Values");
    EXPECT_NE(tabs.find("\r\nEnergy\t343,34\tkcal\r\n"), std::string::npos) << tabs;
}

TEST_F(PlannerResultsTest, ExportingTwiceToOneNameKeepsOnlyTheSecond) {
    open();
    exportTo(QStringLiteral("lunch.txt"), QStringLiteral("A much longer title for the first export"));
    const std::string first = fileBytes("lunch.txt");
    exportTo(QStringLiteral("lunch.txt"), QStringLiteral("Lunch"));
    const std::string second = fileBytes("lunch.txt");
    EXPECT_EQ(firstLine(second), "Lunch Nutrient Values");
    // The first title is the longer one, so bytes left over from the first export would make the
    // remainder after the title line differ.
    EXPECT_EQ(second.substr(second.find("\r\n")), first.substr(first.find("\r\n")));
}

TEST_F(PlannerResultsTest, EmptyTotalsReportTheFailureAndKeepTheEarlierFile) {
    // The food that stays in the planner contributes no totals, so the result has no rows although
    // the planner is not empty.
    testing_support::executeSql("nutridex.mde", "DELETE FROM Planner WHERE FD_C <> 20001");
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the export starts.
    std::ofstream("lunch.txt", std::ios::binary) << "an earlier export";
    open();
    EXPECT_EQ(grid()->rowCount(), 0);
    exportTo(QStringLiteral("lunch.txt"), QStringLiteral("Lunch"));
    expectFailureShown(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                      "Requested operation requires a current record."));
    EXPECT_EQ(fileBytes("lunch.txt"), "an earlier export");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              2)
        << "a file besides the database and the earlier export";
}

TEST_F(PlannerResultsTest, WithoutADatabaseTheWindowDoesNotOpen) {
    std::filesystem::remove("nutridex.mde");
    // The exception leaves m_window null, so TearDown has nothing to close. The opener must be
    // usable again, and it is the one top-level widget left, which shows that no half-built window
    // remains.
    EXPECT_THROW(open(), data::Error);
    EXPECT_TRUE(m_opener.isEnabled());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 1);
}

} // namespace
