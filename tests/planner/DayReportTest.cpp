// The day report as the user keeps it: the PDF the export writes and the one printed, read
// back through pdftotext, its pages, its repeated table heads and its embedded fonts.
#include "planner/Diary.h"
#include "planner/EnergySplit.h"
#include "planner/PlannerResults.h"

#include "data/Connection.h"

#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Box = testing_support::ScriptedDialogs::Box;

// Passed to saveNext along with the file name, as the filter picked in the save dialog.
const QString PdfFilter = QStringLiteral("PDF, the day report (*.pdf)");

// The output of a poppler tool; fails the test when it cannot run.
QString run(const QString& program, const QStringList& arguments) {
    // Runs the tool to its end and returns what it wrote to standard output. A failure is recorded
    // without ending the test, and the empty string returned then makes the caller's own text
    // checks fail as well.
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 seconds; a program that could not be started also ends up here. The exit
    // status is tested before the exit code because the code means nothing after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (scripts/packages.sh installs poppler-utils): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    // The report holds text outside ASCII, such as the unit µg, which would not compare equal if
    // the bytes were decoded otherwise.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the PDF's pages from first to last (all when 0), each row of the page one line.
QString pdfText(const QString& file, int first = 0, int last = 0) {
    // The -layout option keeps the cells of a table row side by side, which hasRow and rowsInOrder
    // depend on.
    QStringList arguments{QStringLiteral("-layout")};
    // The last page is passed on only together with a first page; a call that names neither reads
    // the whole file.
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last);
    // The closing "-" sends the text to standard output, where run picks it up, instead of into a
    // file.
    return run(QStringLiteral("pdftotext"), arguments << file << QStringLiteral("-"));
}

// The lines of text whose words, runs of blanks apart, are these in this order.
bool hasRow(const QString& text, const QStringList& cells) {
    // Cells are escaped because they contain pattern characters, as the brackets in "100 % (10-35
    // %)". Blanks inside a cell must match as written; only the gaps between cells may have any
    // width.
    QStringList escaped;
    for (const QString& cell : cells)
        escaped << QRegularExpression::escape(cell);
    // The row may be part of a longer line, but its ends must fall on blanks or line ends. So a
    // row ending in the cell "1" is not found in one that goes on with "12".
    return text.contains(QRegularExpression(QStringLiteral("(^|\\s)") + escaped.join(QStringLiteral("\\s+")) +
                                                QStringLiteral("(\\s|$)"),
                                            QRegularExpression::MultilineOption));
}

// True when the rows (as hasRow reads them) stand in the text in this order.
bool rowsInOrder(const QString& text, const std::vector<QStringList>& rows) {
    // The offset where the search for the next row starts. Moving it past each match lets the same
    // row be asked for twice: the salad of breakfast cannot also pass for the equal salad of
    // lunch.
    qsizetype from = 0;
    for (const QStringList& cells : rows) {
        QStringList escaped;
        for (const QString& cell : cells)
            escaped << QRegularExpression::escape(cell);
        // Unlike hasRow, this pattern has to cover the whole line, so a cell that is not listed
        // makes the row fail. That is how a row given without an energy cell proves that the
        // energy is blank. Other rows may stand between two listed ones.
        const QRegularExpression row(QStringLiteral("^\\s*") + escaped.join(QStringLiteral("\\s+")) +
                                         QStringLiteral("\\s*$"),
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = row.match(text, from);
        if (!match.hasMatch()) {
            // Only the first missing row is reported, since the offset for the rows after it would
            // be meaningless.
            ADD_FAILURE() << "no row " << cells.join(u'|').toStdString() << " after offset " << from;
            return false;
        }
        from = match.capturedEnd();
    }
    return true;
}

// Gives each test a work directory with a small database of one open day, and scripted answers for
// the dialogs. Tests queue the answers, click a button and then read the PDF that was written.
// m_dir is declared first so that it is destroyed last, after the dialogs and the windows' opener.
class DayReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected dates, such as "Wednesday, March 4, 2026", are in the American form, so the
        // default locale is fixed before any window opens.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        testing_support::createSmallDatabase();
        // The fixture's rows go into the database created just above, and the update below then
        // assigns their meals by Id.
        testing_support::executeSql("nutridex.mde", testing_support::fixtureSql("planner-totals.sql"));
        // The fixture's rows by meal: a salad for breakfast, the other and the oil for lunch,
        // the cheddar for dinner and the noodles (no energy known) as a snack.
        testing_support::executeSql("nutridex.mde",
                                    "UPDATE Planner_meal SET Meal = CASE Id WHEN 1 THEN 1 WHEN 2 THEN 2 "
                                    "WHEN 3 THEN 2 WHEN 4 THEN 3 ELSE 4 END;"
                                    "INSERT OR REPLACE INTO Diary_open (Id, Day) VALUES (1, '2026-03-04');");
    }
    void TearDown() override {
        // The pointer is null when a test opened no window here or the window is already deleted.
        if (m_window)
            m_window->close();
        // Delivers deletions that closing has deferred, also for windows a test closed itself,
        // before m_opener is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
    }
    // Opened without a range, the window shows the open day.
    void open() { m_window = ui::Window::open<PlannerResults>(&m_opener); }
    void click(const char* name) {
        // The click is delivered synchronously, so the handler and its dialogs run inside this
        // call. Answers must therefore be queued before it.
        QTest::mouseClick(testing_support::control<QPushButton>(m_window, name), Qt::LeftButton);
    }
    QString path(const char* name) const {
        // The database is opened by a relative name too, so the PDFs land in the same current
        // directory.
        return QDir::current().absoluteFilePath(QString::fromLatin1(name));
    }

    // Every item with portion, portions, grams and energy, every total, the daily intake and
    // the energy split, under the title.
    void expectTheDay(const QString& text) const {
        // The title is the word typed into the title box followed by "Nutrient Values", so callers
        // of this check have to type "Lunch".
        EXPECT_TRUE(text.contains(QStringLiteral("Lunch Nutrient Values"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Person: Female, 19-30 years")));
        EXPECT_TRUE(text.contains(QStringLiteral("Wednesday, March 4, 2026")));
        const auto q = [](const char* text) {
            return QString::fromUtf8(text);
        };
        // Totals are rounded after adding, not before. Lunch weighs 100 + 13.5 = 113.5 g, shown as
        // 114, and the day 389.5 g, shown as 390. Energy is 112 + 112 + 119.34 = 343.34 kcal,
        // shown as 343. The noodles have no known energy, so their row and the snacks total end
        // after the grams.
        EXPECT_TRUE(rowsInOrder(text, {{q("Food"), q("Portion"), q("Amount"), q("Grams"), q("Energy (kcal)")},
                                       {q("Breakfast")},
                                       {q("Chef's salad"), q("1 cup"), q("2"), q("100"), q("112")},
                                       {q("Breakfast total"), q("100"), q("112")},
                                       {q("Lunch")},
                                       {q("Chef's salad"), q("1 cup"), q("2"), q("100"), q("112")},
                                       {q("Oil, olive"), q("1 tablespoon"), q("1"), q("13.5"), q("119")},
                                       {q("Lunch total"), q("114"), q("231")},
                                       {q("Dinner")},
                                       {q("cheese, cheddar"), q("1 cup"), q("0"), q("0"), q("0")},
                                       {q("Dinner total"), q("0"), q("0")},
                                       {q("Snacks")},
                                       {q("Rice noodles, cooked"), q("1 cup"), q("1"), q("176")},
                                       {q("Snacks total"), q("176")},
                                       {q("Day total"), q("390"), q("343")}}))
            << text.toStdString();
        // These totals keep decimals that the item table rounds away: 343.34 here against 343
        // there. Vitamin C is listed without an amount, so its unit must directly follow its name.
        for (const QStringList& total :
             {QStringList{QStringLiteral("Calcium, Ca"), QStringLiteral("0"), QStringLiteral("mg")},
              {QStringLiteral("Energy"), QStringLiteral("343.34"), QStringLiteral("kcal")},
              {QStringLiteral("Folate, total"), QStringLiteral("76"), QStringLiteral("µg")},
              {QStringLiteral("Protein"), QStringLiteral("19.6"), QStringLiteral("g")},
              {QStringLiteral("Vitamin C, total ascorbic acid"), QStringLiteral("mg")}})
            EXPECT_TRUE(hasRow(text, total)) << total.join(u'|').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Daily Intake for Female, 19-30 years")));
        // The last cell is the share of the reference in percent: 19.6 / 46 = 42.6 %, shown as 43.
        EXPECT_TRUE(hasRow(text, {QStringLiteral("Protein"), QStringLiteral("19.6"), QStringLiteral("g"),
                                  QStringLiteral("46"), QStringLiteral("RDA"), QStringLiteral("43")}));
        EXPECT_TRUE(text.contains(QStringLiteral("Energy split")));
        // Protein alone gives energy here: 19.6 g x 4 = 78.4 kcal.
        EXPECT_TRUE(text.contains(
            QStringLiteral("Energy 343 kcal; 78 kcal from protein, fat, carbohydrate and alcohol")));
        // The share is taken of the 78 kcal that the split can account for, not of the day's 343
        // kcal, which is why protein reaches 100 %.
        EXPECT_TRUE(
            hasRow(text, {QStringLiteral("Protein"), QStringLiteral("100 % (10-35 %), above the range")}));
    }

    testing_support::ScopedWorkDir m_dir;
    testing_support::ScriptedDialogs m_dialogs;
    QWidget m_opener;
    QPointer<PlannerResults> m_window;
};

TEST_F(DayReportTest, ThePdfFilterWritesTheDayReport) {
    open();
    m_dialogs.typeNext(QStringLiteral("Lunch"));
    // The name is given without an extension; the message and the file read below show that ".pdf"
    // is added.
    m_dialogs.saveNext({path("lunch"), PdfFilter});
    click("cmdExport");
    EXPECT_EQ(m_dialogs.last().text, QStringLiteral("Export completed: ") + path("lunch.pdf"));
    expectTheDay(pdfText(path("lunch.pdf")));
}

// Over a range: each day's items, and the totals of the average day.
TEST_F(DayReportTest, TheReportOfARangeHasEachDaysItemsAndTheAverageDaysTotals) {
    // Two portions at 0.5 make 100 g and 112 kcal for lunch on the 6th. The 4th is the open day
    // with the fixture's rows, and the 5th stays empty.
    testing_support::executeSql(
        "nutridex.mde", "INSERT INTO Diary_item (Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C) "
                        "VALUES ('2026-03-06', 2, 1, 2, 0.5, 1003, 11)");
    data::Connection connection("nutridex.mde");
    m_window = ui::Window::open<PlannerResults>(
        &m_opener, planner::countDays(connection, QDate(2026, 3, 4), QDate(2026, 3, 6)));
    m_dialogs.typeNext(QStringLiteral("Week"));
    m_dialogs.saveNext({path("week"), PdfFilter});
    click("cmdExport");
    EXPECT_EQ(m_dialogs.last().text, QStringLiteral("Export completed: ") + path("week.pdf"));
    const QString text = pdfText(path("week.pdf"));
    const auto q = [](const char* text) {
        return QString::fromUtf8(text);
    };
    // Each day's section ends in its own day total, and the averages follow after the last day.
    // Because matching is in order, the second "Day total" has to belong to March 6.
    EXPECT_TRUE(rowsInOrder(text, {{q("Week Nutrient Values")},
                                   {q("Average of 2 days, March 4-6, 2026")},
                                   {q("1 day without items is not counted.")},
                                   {q("Items of March 4, 2026")},
                                   {q("Day total"), q("390"), q("343")},
                                   {q("Items of March 6, 2026")},
                                   {q("Lunch")},
                                   {q("Chef's salad"), q("1 cup"), q("2"), q("100"), q("112")},
                                   {q("Day total"), q("100"), q("112")},
                                   {q("Nutrient totals, average per day")}}))
        << text.toStdString();
    // Two of the three days count: (343.34 + 112) / 2 = 227.67 kcal.
    EXPECT_TRUE(hasRow(text, {q("Energy"), q("227.67"), q("kcal")})) << text.toStdString();
}

TEST_F(DayReportTest, PrintShowsTheDialogAndPrintsTheDayReport) {
    open();
    EXPECT_EQ(testing_support::control<QPushButton>(m_window, "cmdPrint")->text(),
              QStringLiteral("&Print..."));
    m_dialogs.typeNext(QStringLiteral("Lunch"));
    // The scripted print dialog directs the output into this file, so the printed report can be
    // read back like an exported one.
    m_dialogs.printNext(path("printed.pdf"));
    click("cmdPrint");
    // Two boxes mean the title prompt and the print dialog: unlike an export, a finished print
    // shows no closing message. The size is asserted because the entries are indexed next.
    ASSERT_EQ(m_dialogs.boxes().size(), 2u);
    EXPECT_EQ(m_dialogs.boxes()[0].title, QStringLiteral("Report Title"));
    EXPECT_EQ(m_dialogs.boxes()[1].kind, Box::Kind::Print);
    EXPECT_EQ(m_dialogs.boxes()[1].title, QStringLiteral("Print Meal Planner Results"));
    expectTheDay(pdfText(path("printed.pdf")));

    // A cancelled print dialog prints nothing and says nothing.
    m_dialogs.clear();
    m_dialogs.typeNext(QStringLiteral("Lunch"));
    // An empty path stands for cancelling the dialog. The title is still asked first, so two boxes
    // are expected again, counted afresh after the clear().
    m_dialogs.printNext(QString());
    click("cmdPrint");
    EXPECT_EQ(m_dialogs.boxes().size(), 2u);
    EXPECT_EQ(m_dialogs.beeps(), 0);
}

// Pages break between meals: a meal that fits on a page is never split, and one longer
// than a page goes on over the next under the table's head. No row is lost, and the fonts
// travel with the file.
// The Diary prints the day it shows, and draws its energy split.
TEST_F(DayReportTest, TheDiaryPrintsTheOpenDaysReportAndShowsItsEnergySplit) {
    // Held in a local pointer that TearDown does not know, so the test closes this window itself
    // at the end.
    QPointer<Diary> diary = ui::Window::open<Diary>(&m_opener);
    const planner::EnergySplit& split =
        testing_support::control<planner::EnergySplitView>(diary, "EnergySplit")->split();
    // Asserted because the value is dereferenced next.
    ASSERT_TRUE(split.dayEnergy);
    EXPECT_NEAR(*split.dayEnergy, 343.34, 1e-9);
    m_dialogs.typeNext(QStringLiteral("Lunch"));
    m_dialogs.printNext(path("diary.pdf"));
    QTest::mouseClick(testing_support::control<QPushButton>(diary, "cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(m_dialogs.boxes().size(), 2u);
    EXPECT_EQ(m_dialogs.boxes()[1].kind, Box::Kind::Print);
    EXPECT_EQ(m_dialogs.boxes()[1].title, QStringLiteral("Print Diary"));
    expectTheDay(pdfText(path("diary.pdf")));
    diary->close();
}

// The amounts run from 1 to 180, one row each, so every row can be told apart in the PDF. Amounts
// 1 to 30 are breakfast, 31 to 60 lunch and 61 to 180 snacks.
TEST_F(DayReportTest, MealsKeepTogetherAndALongMealRunsOverPagesUnderTheHead) {
    // 30 oils for breakfast, 30 for lunch: not both on the first page. 120 as snacks.
    testing_support::executeSql(
        "nutridex.mde",
        "DELETE FROM Planner;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 180) "
        "INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) SELECT i, 0.135, 4001, 4 FROM n;"
        "UPDATE Planner_meal SET Meal = (SELECT CASE WHEN Amount <= 30 THEN 1 WHEN Amount <= 60 "
        "THEN 2 ELSE 4 END FROM Planner WHERE Planner.rowid = Planner_meal.Id);");
    open();
    // The title must not be "Lunch" here, since the first page is searched for that word below.
    m_dialogs.typeNext(QStringLiteral("Week"));
    m_dialogs.saveNext({path("week.pdf"), PdfFilter});
    click("cmdExport");
    const QString info = run(QStringLiteral("pdfinfo"), {path("week.pdf")});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    const int count = pages.captured(1).toInt();
    // One page for breakfast, one for lunch and at least two for the 120 snacks, which cannot fit
    // on one.
    ASSERT_GE(count, 4);

    const QString first = pdfText(path("week.pdf"), 1, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Breakfast total"))) << first.toStdString();
    // Not even the heading of lunch may be left at the foot of the first page when its rows move
    // to the next.
    EXPECT_FALSE(first.contains(QStringLiteral("Lunch"))) << first.toStdString();
    const QString second = pdfText(path("week.pdf"), 2, 2);
    // Row 31 weighs 31 x 13.5 = 418.5 g and has 31 x 119.34 = 3699.54 kcal. The amounts 31 to 60
    // add up to 1365, which gives 18427.5 g and 162899.1 kcal, again rounded only after adding.
    EXPECT_TRUE(rowsInOrder(
        second, {{QStringLiteral("Food"), QStringLiteral("Portion"), QStringLiteral("Amount"),
                  QStringLiteral("Grams"), QStringLiteral("Energy (kcal)")},
                 {QStringLiteral("Lunch")},
                 {QStringLiteral("Oil, olive"), QStringLiteral("1 tablespoon"), QStringLiteral("31"),
                  QStringLiteral("419"), QStringLiteral("3700")},
                 {QStringLiteral("Lunch total"), QStringLiteral("18428"), QStringLiteral("162899")}}))
        << second.toStdString();
    for (int page = 3; page <= count; ++page) {
        const QString text = pdfText(path("week.pdf"), page, page);
        // Pages without item rows, such as those with only totals, need no table head and are
        // passed over.
        if (text.contains(QStringLiteral("Oil, olive"))) {
            EXPECT_TRUE(
                hasRow(text, {QStringLiteral("Food"), QStringLiteral("Portion"), QStringLiteral("Amount")}))
                << "page " << page;
        }
    }
    const QString all = pdfText(path("week.pdf"));
    // Looks for every amount in the whole file, so a row dropped at a page break is named by its
    // number.
    for (int amount = 1; amount <= 180; ++amount)
        EXPECT_TRUE(hasRow(
            all, {QStringLiteral("Oil, olive"), QStringLiteral("1 tablespoon"), QString::number(amount)}))
            << amount;

    // Empty parts are skipped because the output ends in a line break, and the empty string after
    // it would fail the pattern below.
    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {path("week.pdf")}).split(u'\n', Qt::SkipEmptyParts);
    // Without this check a PDF that lists no fonts would pass, as the loop would have nothing to
    // test.
    ASSERT_GT(fonts.size(), 2) << "no fonts";
    // The first "yes" is the column that says the font is embedded and is the only one required.
    // The two after it, for subset and Unicode map, may be either, and the two numbers are the
    // object ID.
    for (const QString& font : fonts.mid(2)) // under the heading and its rule
        EXPECT_TRUE(font.contains(
            QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
            << font.toStdString();
}

} // namespace
