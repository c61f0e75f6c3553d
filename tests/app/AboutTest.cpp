/*
 * Drives the About window through the main window's own button and checks what it shows and does:
 * its texts, its colours, the system information tool and the compaction of the database. The
 * fixture puts an in-memory registry and a recording launcher in place of the real ones, so a test
 * sets what the window finds and then reads what it tried to start. Message boxes are answered in
 * advance and read back afterwards. The database tests change nutridex.mde through SQL or file
 * calls, then compare its rows or its raw bytes with what they expect.
 */
#include "ShellFixture.h"

#include "app/About.h"
#include "app/SearchResults.h"
#include "platform/Launcher.h"
#include "platform/MemoryRegistry.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using testing_support::executeSql;
using testing_support::queryText;

// The text expected whenever the database names no source of its own, and also when its source row
// spells out the Canadian file; the description test compares against it in four places.
const QString CnfDescription = QStringLiteral(
    "A reference database for calculating the nutrient values of common food items. All data is based on the "
    "Canada Nutrient File (2001b). Information on the CNF can be found on the Health Canada web site at "
    "https://www.canada.ca/en/health-canada/services/food-nutrition/healthy-eating/nutrient-data.html.");
// The box's text is compared with this exactly, so the two carriage returns and the space before
// them count.
const QString CompactQuestion =
    QStringLiteral("This process may take a few minutes, depending on the speed of your "
                   "computer. \r\rAre you sure you want to continue?");

// Stands in for the program starter and records instead of starting. It registers itself for as
// long as it lives and sets the pointer back to null when it goes, so no later test reaches a
// destroyed launcher.
class FakeLauncher final : public platform::Launcher {
public:
    FakeLauncher() { platform::setLauncher(this); }
    ~FakeLauncher() override { platform::setLauncher(nullptr); }
    bool start(const QString& path) override {
        // Recorded before the answer is given, so a start that is told to fail still shows which
        // path was tried; the first system information case depends on that.
        started << path;
        return succeeds;
    }
    bool succeeds = true;
    QStringList started;
};

// Reads in binary mode so that two results can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether this process still holds a database file that was taken out of the folder.
bool holdsReplacedDatabase() {
    // Linux lists the open descriptors here as symbolic links, and appends "(deleted)" to the
    // target of a file that has been unlinked or replaced by a rename. A connection still on the
    // old database therefore shows up even though a new file of the same name exists.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // A descriptor can close between the listing and the read. With the error code the call
        // then returns an empty path, which matches nothing, instead of throwing.
        std::error_code ignored;
        const std::string target = fs::read_symlink(entry.path(), ignored).string();
        if (target.find("nutridex.mde") != std::string::npos && target.ends_with("(deleted)"))
            return true;
    }
    return false;
}

class AboutTest : public ShellFixture {
protected:
    platform::MemoryRegistry registry;
    FakeLauncher launcher;

    void SetUp() override {
        ShellFixture::SetUp();
        // The platform keeps a pointer to this member, so a test can swap the registry's contents
        // by assigning to it and the window sees the new ones. TearDown withdraws the pointer
        // before the base fixture is taken down.
        platform::setRegistry(&registry);
    }
    void TearDown() override {
        platform::setRegistry(nullptr);
        ShellFixture::TearDown();
    }
    // Gives null unless exactly one About window is showing, so callers assert on the result
    // first. A test that opens it repeatedly has to close the previous window before calling
    // again.
    About* openAbout() {
        click(startup, "cmdAbout");
        const auto windows = shownWindows(QStringLiteral("About"));
        return windows.size() == 1 ? qobject_cast<About*>(windows.front()) : nullptr;
    }
    // A label that is not found gives a null string, which compares equal to an empty one.
    static QString labelText(QWidget* about, const char* name) {
        auto* label = control<QLabel>(about, name);
        return label ? label->text() : QString();
    }
};

TEST_F(AboutTest, ShowsTitleVersionAndButtons) {
    About* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Velora's Diet Database"));
    EXPECT_EQ(labelText(about, "lblTitle"), QStringLiteral("Nutridex"));
    EXPECT_EQ(labelText(about, "lblVersion"), QStringLiteral("Version 1.0.4"));
    // The unchanged small database lacks the gram portions for most of its foods, so the line
    // about them stays empty.
    EXPECT_EQ(labelText(about, "lblDisclaimer"), QString());
    EXPECT_TRUE(control<QLabel>(about, "lblTitle")->font().bold());
    EXPECT_TRUE(control<QPushButton>(about, "cmdOK")->isDefault());
    EXPECT_EQ(control<QPushButton>(about, "cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    EXPECT_EQ(control<QPushButton>(about, "cmdCompact")->text(), QStringLiteral("&Compact Database"));
    // The main window is disabled while About is open; the closing test checks that it is enabled
    // again.
    EXPECT_FALSE(startup->isEnabled());
}

TEST_F(AboutTest, TheCompactCaptionKeepsItsMarginsAndTheDividerFollowsADarkPalette) {
    const QPalette light = QApplication::palette();
    // Built from a button and a window colour, the palette derives its other roles itself. Its
    // Light role is a grey somewhat lighter than 53 but still in the dark half, which is what the
    // checks below 128 rely on.
    const QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        // Set before the window opens, so that each pass builds About under the palette it is
        // checking.
        QApplication::setPalette(isDark ? dark : light);
        QPointer<About> about = openAbout();
        ASSERT_FALSE(about.isNull());
        const auto* compact = control<QPushButton>(about, "cmdCompact");
        EXPECT_GE(compact->width(), compact->sizeHint().width());

        const auto colourOf = [&](const char* line) {
            return control<QWidget>(about, line)->palette().color(QPalette::Window);
        };
        if (isDark) {
            EXPECT_EQ(colourOf("Line1_0"), dark.color(QPalette::Light));
            EXPECT_LT(colourOf("Line1_0").lightness(), 128);
            EXPECT_LT(colourOf("Line1_1").lightness(), colourOf("Line1_0").lightness());
        } else {
            EXPECT_EQ(colourOf("Line1_1"), QColor(128, 128, 128));
            EXPECT_EQ(colourOf("Line1_0"), QColor(Qt::white));
        }
        closeWindow(about);
    }
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    QApplication::setPalette(light);
}

TEST_F(AboutTest, OkEnterAndEscapeCloseTheWindow) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QPointer<About> about = openAbout();
        ASSERT_FALSE(about.isNull());
        QTest::keyClick(about, key);
        // Deferred deletions wait for an event loop, and none runs here. Sending them by hand
        // destroys the closed window, which is what turns the guarded pointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(about.isNull()) << key;
        EXPECT_TRUE(startup->isEnabled()) << key;
    }
    QPointer<About> about = openAbout();
    click(about, "cmdOK");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(AboutTest, DescriptionEndsWithTheDatabasesSource) {
    // The statements build on each other, since all the cases share one database: the row is first
    // used as it stands, then stripped of its optional parts, renamed, deleted, and at last the
    // table itself is dropped. The order matters, as an UPDATE after the DROP would fail.
    const std::pair<std::string, QString> cases[] = {
        {"",
         QStringLiteral("A reference database for calculating the nutrient values of common food items. All "
                        "data is based on Test food data (1), published by Nutridex tests. Information on it "
                        "can be found at https://example.org/food-data.")},
        {"UPDATE Data_source SET Release = '', Publisher = '', Url = ''",
         QStringLiteral(
             "A reference database for calculating the nutrient values of common food items. All data "
             "is based on Test food data.")},
        {"UPDATE Data_source SET Name = 'Canadian Nutrient File', Release = '2015', Publisher = 'Health "
         "Canada'",
         CnfDescription},
        {"DELETE FROM Data_source", CnfDescription},
        {"DROP TABLE Data_source", CnfDescription},
    };
    for (const auto& [sql, description] : cases) {
        if (!sql.empty())
            executeSql("nutridex.mde", sql);
        About* about = openAbout();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(labelText(about, "lblDescription"), description) << sql;
        closeWindow(about);
    }
    // The last step goes beyond a missing table to a missing file: About still has to open, with
    // the built-in description.
    fs::remove("nutridex.mde");
    About* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(labelText(about, "lblDescription"), CnfDescription);
}

TEST_F(AboutTest, SaysSoWhenEveryFoodHasTheGramPortions) {
    const QString said = QStringLiteral("Every food has the portions 1 g and 100 g.");
    // The cases accumulate on one database. Factors are relative to 100 g, so "1 g" is 0.01 and
    // "100 g" is 1. Food 3001 already has measure 7 and is left out of that insert. Taking "1 g"
    // from food 9003 alone silences the label, and giving it "1G" brings the label back, so case
    // and the space do not count.
    const std::pair<std::string, QString> cases[] = {
        // The small database has a "100 g" for one food only.
        {"", QString()},
        {"INSERT INTO Measure VALUES (8, '1 g');"
         "INSERT INTO Conv_fac SELECT FD_C, 8, 0.01 FROM Food_nam;"
         "INSERT INTO Conv_fac SELECT FD_C, 7, 1 FROM Food_nam WHERE FD_C <> 3001;",
         said},
        {"DELETE FROM Conv_fac WHERE FD_C = 9003 AND MSR_C = 8", QString()},
        // Named as the importer compares names.
        {"INSERT INTO Measure VALUES (9, '1G'); INSERT INTO Conv_fac VALUES (9003, 9, 0.01);", said},
    };
    for (const auto& [sql, disclaimer] : cases) {
        if (!sql.empty())
            executeSql("nutridex.mde", sql);
        About* about = openAbout();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(labelText(about, "lblDisclaimer"), disclaimer) << sql;
        closeWindow(about);
    }
}

TEST_F(AboutTest, SystemInfoStartsTheRegisteredToolOrSaysItIsUnavailable) {
    const std::string toolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    const std::string folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    const QString withTool = QDir::current().absoluteFilePath(QStringLiteral("with tool"));
    const QString withoutTool = QDir::current().absoluteFilePath(QStringLiteral("without tool"));
    QDir().mkdir(withTool);
    QDir().mkdir(withoutTool);
    // The file stays empty, because nothing runs it; it only has to exist for the folder to count
    // as holding the tool.
    QFile(withTool + QStringLiteral("/MSINFO32.EXE")).open(QIODevice::WriteOnly);

    struct Case {
        const char* what;
        std::string toolPath, folder; // empty: not registered
        bool starts;                  // what the launcher answers
        QString started;              // the program the window starts, if any
        // Whether the one box saying so is expected; otherwise no box may appear.
        bool unavailable;
    };
    // The first location wins when both are registered, as the second case shows. The second
    // location names only a folder, so the program's file name is added and the file must exist:
    // without it the launcher is not called at all. The spaces in the paths check that a path
    // reaches the launcher whole.
    const Case cases[] = {
        {"location 1, a file that is not there", "/nowhere/msinfo32", "", false, "/nowhere/msinfo32", true},
        {"location 1, started", "/usr/bin/system tool", withTool.toStdString(), true, "/usr/bin/system tool",
         false},
        {"location 2 holding the tool", "", withTool.toStdString(), true, withTool + "/MSINFO32.EXE", false},
        {"location 2 without the tool", "", withoutTool.toStdString(), true, "", true},
        {"neither", "", "", true, "", true},
    };
    for (const Case& c : cases) {
        // Starts each case without the keys of the one before. Assigning in place keeps the
        // pointer handed over in SetUp valid.
        registry = platform::MemoryRegistry();
        if (!c.toolPath.empty())
            registry.setText(platform::RootKey::LocalMachine, toolKey, "PATH", c.toolPath);
        if (!c.folder.empty())
            registry.setText(platform::RootKey::LocalMachine, folderKey, "MSINFO", c.folder);
        launcher.succeeds = c.starts;
        launcher.started.clear();
        dialogs.clear();

        About* about = openAbout();
        ASSERT_NE(about, nullptr);
        click(about, "cmdSysInfo");
        EXPECT_EQ(launcher.started, c.started.isEmpty() ? QStringList() : QStringList{c.started}) << c.what;
        // Holds for the failing cases too: whichever way the lookup ends, the keys it opened must
        // be closed.
        EXPECT_EQ(registry.openKeys(), 0) << c.what;
        if (c.unavailable) {
            ASSERT_EQ(dialogs.boxes().size(), 1u) << c.what;
            EXPECT_EQ(dialogs.last().text, QStringLiteral("System Information Is Unavailable At This Time"));
            EXPECT_EQ(dialogs.last().icon, ui::Icon::None);
            EXPECT_EQ(dialogs.last().title, QStringLiteral("Nutridex"));
        } else {
            EXPECT_TRUE(dialogs.boxes().empty()) << c.what;
        }
        EXPECT_TRUE(about->isVisible()) << c.what;
        closeWindow(about);
    }
}

TEST_F(AboutTest, AnsweringNoTouchesNoFile) {
    // The file bears the name compaction works under. Its contents must survive a No, which shows
    // that nothing is cleared away before the user has agreed.
    std::ofstream("nutridex.mdb") << "left over";
    const std::string before = bytesOf("nutridex.mde");
    About* about = openAbout();
    dialogs.answerNext(ui::Answer::No);
    click(about, "cmdCompact");

    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].text, CompactQuestion);
    EXPECT_EQ(dialogs.boxes()[0].icon, ui::Icon::Question);
    EXPECT_EQ(dialogs.boxes()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(dialogs.boxes()[0].title, QStringLiteral("Compact Database"));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Compact action cancelled."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Information);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Compact Database"));
    EXPECT_EQ(bytesOf("nutridex.mde"), before);
    EXPECT_EQ(bytesOf("nutridex.mdb"), "left over");
}

TEST_F(AboutTest, CompactionKeepsPlannerRowsAndTheSelectionAndLeavesNoConnectionOnTheOldFile) {
    search(QStringLiteral("apple")); // the main window keeps this search's record set open
    closeWindow(shownWindows(QStringLiteral("SearchResults")).value(0));
    // A precondition of the test: unless a record set is still open on the database, finding no
    // descriptor on the old file later would prove nothing.
    ASSERT_EQ(data::DataControl::openCount(), 1);
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (2, 0.142, 1001, 1), (1.5, 1.82, 9001, 9); "
                               "INSERT INTO SelectN VALUES (208), (401)");
    // A leftover working file must not stop a compaction; afterwards it has to be gone.
    std::ofstream("nutridex.mdb") << "left over";

    About* about = openAbout();
    dialogs.answerNext(ui::Answer::Yes);
    click(about, "cmdCompact");

    ASSERT_EQ(dialogs.boxes().size(), 2u) << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.boxes()[0].text, CompactQuestion);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Finished compacting the database."));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Information);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Compact Database"));
    EXPECT_EQ(dialogs.beeps(), 1);
    // No override cursor may remain, or the whole application would keep showing it after the work
    // is done.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(fs::exists("nutridex.mdb"));
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(Amount || '/' || CONV_C || '/' || FD_C || '/' || "
                        "FD_GRP_C, ' ') FROM Planner"),
              "2.0/0.142/1001/1 1.5/1.82/9001/9");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(NT_C, ' ') FROM SelectN"), "208 401");
    EXPECT_FALSE(holdsReplacedDatabase());

    closeWindow(about);
    dialogs.clear();
    // Searching again shows that the main window can read the new file after its earlier record
    // set was open on the old one.
    search(QStringLiteral("apple"));
    EXPECT_EQ(shownWindows(QStringLiteral("SearchResults")).size(), 1);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(AboutTest, AFailedCompactionLeavesTheDatabaseAndSaysSo) {
    // A folder with something in it stands where the working file belongs. It can be neither
    // opened as a file nor removed by a plain delete, so the compaction fails before it has a
    // result to put in place.
    fs::create_directories("nutridex.mdb/in use");
    const std::string before = bytesOf("nutridex.mde");
    About* about = openAbout();
    dialogs.answerNext(ui::Answer::Yes);
    click(about, "cmdCompact");

    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_NE(dialogs.last().text.indexOf(QStringLiteral("nutridex.mdb")), -1)
        << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Compact Database"));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(bytesOf("nutridex.mde"), before);
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AboutTest, AZeroLengthFileIsNotCompactedIntoAnEmptyDatabase) {
    About* about = openAbout();
    // Emptied only after About is open, so that the compaction itself meets the file. SQLite takes
    // a zero-length file for a valid empty database, so without a check of its own the program
    // would report success; the size of 0 at the end shows that nothing was written.
    std::ofstream("nutridex.mde", std::ios::binary | std::ios::trunc);
    dialogs.answerNext(ui::Answer::Yes);
    click(about, "cmdCompact");

    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("'%1' is not a Nutridex database.")
                                       .arg(QString::fromStdString(fs::absolute("nutridex.mde").string())));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Compact Database"));
    EXPECT_EQ(fs::file_size("nutridex.mde"), 0u);
}

} // namespace
