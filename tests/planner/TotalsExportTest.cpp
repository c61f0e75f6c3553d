/*
 * Checks the writing of the totals file without a window: a record set from the planner query goes
 * in, and the bytes on disk or the exception text come out. The fixture builds a database with
 * known totals and opens one connection, from which the tests draw their record sets. Successful
 * exports are compared with a fixed head and rows. Failing ones must name the file and leave the
 * folder as it was, including under a file size limit of zero bytes and on a full device.
 */
#include "planner/TotalsExport.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads through the standard library rather than Qt, so the check does not share path handling
// with the code under test, and in binary mode so that CR LF survives.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fixed date keeps the expected head constant; the one-digit day also shows the padding to "04".
const QDate March4th2005(2005, 3, 4);

// The head ends with the column line and an empty line, so the expected rows can be appended
// directly. Two empty lines separate the date from the columns.
const std::string Head = "Lunch Nutrient Values\r\n"
                         "generated on Mar-04-2005\r\n"
                         "\r\n"
                         "\r\n"
                         "Nutrient\tValue\tUnit\r\n"
                         "\r\n";

// Chef's salad twice, olive oil, cheddar at 0 portions and rice noodles without amounts.
const std::string Rows = "Calcium, Ca\t0\tmg\r\n"
                         "Energy\t343.34\tkcal\r\n"
                         "Folate, total\t76\t\xC2\xB5g\r\n"
                         "Protein\t19.6\tg\r\n"
                         "Vitamin C, total ascorbic acid\t\tmg\r\n";

class TotalsExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        testing_support::createSmallDatabase();
        testing_support::executeSql("nutridex.mde", testing_support::fixtureSql("planner-totals.sql"));
        // The connection is optional because it can be opened only after the database exists,
        // which is later than the fixture's construction. Declared after the folder, it is closed
        // before the folder goes away.
        m_connection.emplace(data::settings::ListConnection);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Runs the query anew at each call, so a set reflects rows changed beforehand. It uses the
    // fixture's connection and must not outlive it.
    data::RecordSet totals() { return data::RecordSet(*m_connection, data::queries::plannerTotals().sql); }

    testing_support::ScopedWorkDir m_dir;
    std::optional<data::Connection> m_connection;
};

TEST_F(TotalsExportTest, WritesHeadAndOneTabSeparatedLinePerTotal) {
    data::RecordSet set = totals();
    planner::writeTotals(set, QStringLiteral("lunch.txt"), QStringLiteral("Lunch Nutrient Values"),
                         March4th2005);
    EXPECT_EQ(fileBytes("lunch.txt"), Head + Rows);
    // Writing moves the caller's record set, leaving it past the last row.
    EXPECT_TRUE(set.eof());
}

TEST_F(TotalsExportTest, UsesTheLocaleMonthAndDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    data::RecordSet set = totals();
    planner::writeTotals(set, QStringLiteral("de.txt"), QStringLiteral("Meal Planner Results"),
                         QDate(2026, 12, 18));
    const std::string bytes = fileBytes("de.txt");
    // Cuts at the first empty line, which leaves the title and the date.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n\r\n")), "Meal Planner Results\r\ngenerated on Dez-18-2026");
    EXPECT_NE(bytes.find("\r\nEnergy\t343,34\tkcal\r\n"), std::string::npos) << bytes;
}

TEST_F(TotalsExportTest, MonthIsTheLocalesAbbreviationWithoutItsPeriod) {
    // The German and French abbreviations have their own spelling and may end in a period. The
    // hyphen follows the month directly, so "févr." becomes "févr-14-2005".
    const std::pair<QLocale, QString> cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Mar-04-2005")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("M\u00E4r-04-2005")},
        {QLocale(QLocale::French, QLocale::France), QStringLiteral("mars-04-2005")},
        {QLocale::c(), QStringLiteral("Mar-04-2005")},
    };
    for (const auto& [locale, text] : cases) {
        QLocale::setDefault(locale);
        EXPECT_EQ(planner::exportDateText(March4th2005).toStdString(), text.toStdString())
            << locale.name().toStdString();
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(planner::exportDateText(QDate(2026, 12, 18)), QStringLiteral("Dez-18-2026"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(planner::exportDateText(QDate(2005, 2, 14)), QStringLiteral("f\u00E9vr-14-2005"));
}

// Needs neither database nor folder, hence no fixture.
TEST(TotalsExport, TitleLineFromTheAnswer) {
    EXPECT_EQ(planner::reportTitleLine({}), QStringLiteral("Meal Planner Results"));
    EXPECT_EQ(planner::reportTitleLine(QStringLiteral("Lunch")), QStringLiteral("Lunch Nutrient Values"));
    EXPECT_EQ(planner::reportTitleLine(QStringLiteral("  ")), QStringLiteral("   Nutrient Values"));
}

// The files of the working folder other than the database.
std::vector<std::string> exportedFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() != "nutridex.mde")
            names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(TotalsExportTest, EmptyTotalsFailOnTheLastRowAndLeaveNoFile) {
    testing_support::executeSql("nutridex.mde", "DELETE FROM Planner WHERE FD_C <> 20001");
    data::RecordSet set = totals();
    // Makes sure the set is really empty, so that the exception below comes from that and not from
    // something else.
    ASSERT_EQ(set.recordCount(), 0);
    EXPECT_THROW(planner::writeTotals(set, QStringLiteral("empty.txt"),
                                      QStringLiteral("Lunch Nutrient Values"), March4th2005),
                 data::Error);
    // Neither the target nor any temporary file may remain.
    EXPECT_EQ(exportedFiles(), std::vector<std::string>{});
}

// No file may grow at all, as on a full disk, while the object lives.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // The signal has to be ignored before the limit drops: its default action ends the
        // process, whereas with it ignored the write fails with EFBIG and the export can report
        // it.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise
        // the soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order, so the signal is still ignored for as long as the limit is in
        // force.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

TEST_F(TotalsExportTest, AFailedExportLeavesTheEarlierFileAsItWas) {
    const std::string earlier(4000, 'x');
    std::ofstream("lunch.txt", std::ios::binary) << earlier;
    data::RecordSet set = totals();
    try {
        // The limit ends with the try block, also when an exception leaves it, so the handler
        // below and the test's own output run without it.
        FileSizeLimit full(0);
        planner::writeTotals(set, QStringLiteral("lunch.txt"), QStringLiteral("Lunch Nutrient Values"),
                             March4th2005);
        ADD_FAILURE() << "the export reported success";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write to the file \"lunch.txt\": File too large.");
    }
    EXPECT_EQ(fileBytes("lunch.txt"), earlier);
    EXPECT_EQ(exportedFiles(), std::vector<std::string>{"lunch.txt"});

    // The failed export may have left the set on another row, so the second attempt begins again
    // at the first.
    set.moveFirst();
    try {
        FileSizeLimit full(0);
        planner::writeTotals(set, QStringLiteral("new.txt"), QStringLiteral("Lunch Nutrient Values"),
                             March4th2005);
        ADD_FAILURE() << "the export reported success";
    } catch (const std::exception&) {
    }
    // With no earlier file to keep, a failure must not leave a partial new.txt.
    EXPECT_EQ(exportedFiles(), std::vector<std::string>{"lunch.txt"});
}

TEST_F(TotalsExportTest, ReplacesAnExistingFile) {
    {
        // The inner scope closes the stream, so the 4000 bytes are on disk before they are
        // replaced.
        std::ofstream old("again.txt", std::ios::binary);
        old << std::string(4000, 'x');
    }
    data::RecordSet set = totals();
    planner::writeTotals(set, QStringLiteral("again.txt"),
                         QStringLiteral("A title longer than the one of the second export Nutrient Values"),
                         March4th2005);
    // The set stands past its last row after the first call, yet the full rows are expected again,
    // so writeTotals must go back to the first row itself. The shorter title would expose leftover
    // bytes.
    planner::writeTotals(set, QStringLiteral("again.txt"), QStringLiteral("Lunch Nutrient Values"),
                         March4th2005);
    EXPECT_EQ(fileBytes("again.txt"), Head + Rows);
}

TEST_F(TotalsExportTest, NameStartingWithAColonIsAFileInTheWorkingDirectory) {
    data::RecordSet set = totals();
    // Qt reads a path starting with a colon as one into its compiled-in resources, which cannot be
    // written. Here the name must reach the disk unchanged.
    planner::writeTotals(set, QStringLiteral(":lunch.txt"), QStringLiteral("Lunch Nutrient Values"),
                         March4th2005);
    EXPECT_EQ(fileBytes(":lunch.txt").substr(0, Head.size()), Head);
}

TEST_F(TotalsExportTest, FailuresNameTheFile) {
    { std::ofstream plain("plain.txt"); }
    std::filesystem::create_directory("folder");
    // The reasons as the file layer words them, in the user's language where it can.
    struct Case {
        QString path;
        std::string reason;
    };
    // Covers a folder with and without a trailing slash, a folder that does not exist, and a plain
    // file used as a folder. The message repeats the path just as it was passed.
    const Case cases[] = {
        {QStringLiteral("folder"), qt_error_string(EISDIR).toStdString()},
        {QStringLiteral("folder/"), qt_error_string(EISDIR).toStdString()},
        {QStringLiteral("missing/lunch.txt"), qt_error_string(ENOENT).toStdString()},
        {QStringLiteral("plain.txt/lunch.txt"), qt_error_string(ENOTDIR).toStdString()},
    };
    for (const Case& c : cases) {
        data::RecordSet set = totals();
        try {
            planner::writeTotals(set, c.path, QStringLiteral("Lunch Nutrient Values"), March4th2005);
            ADD_FAILURE() << c.path.toStdString() << " was written";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot create the file \"" + c.path.toStdString() + "\": " + c.reason + ".");
        }
    }
}

TEST_F(TotalsExportTest, FullDiskIsAFailure) {
    // The device exists on Linux but not on every Unix. It can be opened, but writes fail with
    // ENOSPC, so the message speaks of writing rather than creating the file.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    data::RecordSet set = totals();
    try {
        planner::writeTotals(set, QStringLiteral("/dev/full"), QStringLiteral("Lunch Nutrient Values"),
                             March4th2005);
        ADD_FAILURE() << "the export reported success";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write to the file \"/dev/full\": No space left on device.");
    }
}

} // namespace
