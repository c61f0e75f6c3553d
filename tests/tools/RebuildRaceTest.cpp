// `--force` replacing a database that the program is writing to at the same time.
#include "ImportTestSupport.h"
#include "SourceFixtures.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "support/TestDatabase.h"
#include "tools/ImportError.h"
#include "tools/Importer.h"
#include "tools/Progress.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using import_test::queryRows;
using import_test::runImport;
using Rows = std::vector<std::string>;
using namespace std::chrono_literals;

const Rows PlannerRows{"2.0|0.142|1001|1", "0.5|0.44|11090|11", "3.0|1.32|1009|1"};

const char* const PlannerSql = "INSERT INTO Planner VALUES (2, 0.142, 1001, 1);"
                               "INSERT INTO Planner VALUES (0.5, 0.44, 11090, 11);"
                               "INSERT INTO Planner VALUES (3, 1.32, 1009, 1);";

// A database of the small source whose planner holds PlannerRows.
void createPlannedDatabase() {
    import_test::writeFolder("sr", import_test::srFiles());
    ASSERT_EQ(runImport({"sr", "sr"}).exitCode, 0);
    testing_support::executeSql("nutridex.mde", PlannerSql);
}

Rows plannerOf(const std::filesystem::path& database) {
    return queryRows(database, "SELECT * FROM Planner ORDER BY rowid");
}

// A program in the middle of a write to nutridex.mde: a child process that has changed the
// planner in a transaction it does not commit, its journal on disk, and then waits to be
// killed. Without syncing, the journal's pages count as written as soon as they are, as a
// synced journal's do during a commit. The child is killed, at the latest, when the object
// ends.
class UnfinishedWrite final {
public:
    UnfinishedWrite();
    UnfinishedWrite(const UnfinishedWrite&) = delete;
    UnfinishedWrite& operator=(const UnfinishedWrite&) = delete;
    ~UnfinishedWrite() { kill(); }

    bool started() const { return m_child > 0; }
    void kill() {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
        m_child = -1;
    }

private:
    pid_t m_child = -1;
};

UnfinishedWrite::UnfinishedWrite() {
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        try {
            data::Connection program("nutridex.mde");
            program.execute("PRAGMA synchronous = OFF; BEGIN IMMEDIATE;"
                            "UPDATE Planner SET Amount = Amount * 10;"
                            "INSERT INTO Planner VALUES (7, 1, 1001, 1);");
            (void)!write(ready[1], "w", 1);
            for (;;)
                pause(); // with the connection and its transaction open
        } catch (const data::Error&) {
            _exit(1);
        }
    }
    close(ready[1]);
    char written = 0;
    const bool started = read(ready[0], &written, 1) == 1;
    close(ready[0]);
    if (started)
        m_child = child;
    else if (child > 0)
        waitpid(child, nullptr, 0);
}

// What a fresh start of the program finds: the file sound and no journal beside it.
void expectSoundFileWithPlanner(const Rows& planner) {
    EXPECT_EQ(queryRows("nutridex.mde", "PRAGMA integrity_check"), Rows{"ok"});
    EXPECT_EQ(plannerOf("nutridex.mde"), planner);
    EXPECT_EQ(import_test::folderEntries("."), (Rows{"nutridex.mde", "sr"}));
}

// The import waits for the program's write; the program dies in it; the import rolls the
// write back and carries over the planner as the program last committed it.
TEST(RebuildRace, AProgramKilledInTheMiddleOfAWriteLeavesNoJournalToTheNewFile) {
    testing_support::ScopedWorkDir dir;
    // A file of an earlier layout, as after an upgrade of the program: its first page, which
    // holds the layout and which every write changes, differs from the new file's, so its
    // journal played back into the new file would break it.
    import_test::writeFolder("sr", import_test::srFiles());
    testing_support::createFirstVersionDatabase("nutridex.mde", PlannerSql);
    UnfinishedWrite program;
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(std::filesystem::exists("nutridex.mde-journal"));

    auto import = std::async(std::launch::async, [] { return runImport({"--force", "sr", "sr"}); });
    // Long enough for the import to reach the lock most of the time; it must come out the
    // same when the program dies first.
    std::this_thread::sleep_for(300ms);
    program.kill();
    const auto result = import.get();

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("planner rows: 3 carried over, 0 dropped"), std::string::npos) << result.out;
    expectSoundFileWithPlanner(PlannerRows);
}

// The import waits for a write that ends, and carries over what it wrote.
TEST(RebuildRace, ARowCommittedWhileTheImportWaitsIsCarriedOver) {
    testing_support::ScopedWorkDir dir;
    createPlannedDatabase();
    std::promise<void> writing;
    std::string programFailure;
    std::thread program([&] {
        bool told = false;
        try {
            data::Connection connection("nutridex.mde");
            data::Transaction transaction(connection);
            connection.execute("INSERT INTO Planner VALUES (4, 0.01, 1001, 1)");
            writing.set_value();
            told = true;
            std::this_thread::sleep_for(300ms);
            transaction.commit();
        } catch (const data::Error& error) {
            programFailure = error.what();
            if (!told)
                writing.set_value();
        }
    });
    writing.get_future().wait();
    const auto result = runImport({"--force", "sr", "sr"});
    program.join();
    EXPECT_EQ(programFailure, "");

    ASSERT_EQ(result.exitCode, 0) << result.err;
    Rows planner = PlannerRows;
    planner.push_back("4.0|0.01|1001|1");
    expectSoundFileWithPlanner(planner);
}

// A program that had the file open while it was replaced writes nothing to it afterwards
// and says why; the new file stays as the import made it.
TEST(RebuildRace, AProgramWhoseFileWasReplacedRefusesToWriteAndSaysWhy) {
    testing_support::ScopedWorkDir dir;
    createPlannedDatabase();
    data::Connection program("nutridex.mde");
    EXPECT_FALSE(program.fileWasReplaced());
    ASSERT_EQ(runImport({"--force", "sr", "sr"}).exitCode, 0);
    EXPECT_TRUE(program.fileWasReplaced());

    const std::string replaced =
        "The database file '" + std::filesystem::absolute("nutridex.mde").string() +
        "' was replaced (by a new import, for instance) while this window had it open, so nothing "
        "was saved. Close the window and open it again to work on the new file.";
    // Both ways a window writes: a statement of its own, and statements run as one text.
    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "prepared" : "executed");
        try {
            if (prepared) {
                program.prepare("INSERT INTO Planner VALUES (9, 0.01, 1001, 1)").step();
            } else {
                data::Transaction transaction(program);
                program.execute("DELETE FROM Planner");
                transaction.commit();
            }
            ADD_FAILURE() << "the write to the replaced file was not refused";
        } catch (const data::Error& error) {
            EXPECT_EQ(error.what(), replaced);
        }
    }
    expectSoundFileWithPlanner(PlannerRows);
}

// A program that keeps its write open past the wait is not overrun: the import refuses and
// leaves the file as it is.
TEST(RebuildRace, AWriteThatDoesNotEndStopsTheImportWithWhatToDo) {
    testing_support::ScopedWorkDir dir;
    createPlannedDatabase();
    const std::string before = import_test::readFile("nutridex.mde");
    importer::ImportOptions options;
    options.format = importer::SourceFormat::UsdaSr;
    options.inputs = {"sr"};
    options.force = true;
    options.lockWait = 50ms;
    importer::Progress progress(stderr, false);
    {
        data::Connection program("nutridex.mde");
        data::Transaction transaction(program);
        try {
            importer::runImport(options, progress);
            ADD_FAILURE() << "the import did not wait for the program";
        } catch (const importer::ImportError& error) {
            EXPECT_STREQ(error.what(),
                         "Nutridex is using 'nutridex.mde'; close it and run the import again.");
        }
    }
    EXPECT_TRUE(import_test::readFile("nutridex.mde") == before) << "the database was changed";
    EXPECT_EQ(import_test::folderEntries("."), (Rows{"nutridex.mde", "sr"}));
    // Once the program is done, the same import goes through.
    EXPECT_NO_THROW(importer::runImport(options, progress));
    expectSoundFileWithPlanner(PlannerRows);
}

} // namespace
