// Writes where the database cannot be written: what the user is told, and that nothing of
// the file changes. Each case runs in a child process, which gives up the right to write
// there: a user who may not write to the folder, or a read-only view of it.
#include "data/Compaction.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    bool possible = false; // whether the child could give up the right to write
    std::string text;      // the failure's text; empty when the step went through
    std::string details;
};

// Runs step in a child after giving up (true when it could); reports the data::Error it threw.
Outcome inChild(const std::function<bool()>& giveUp, const std::function<void()>& step) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string report;
        if (!giveUp()) {
            report = "-";
        } else {
            report = "+";
            try {
                step();
            } catch (const data::Error& error) {
                report += std::string(error.what()) + '\0' + error.details();
            }
        }
        (void)!write(pipeEnds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    Outcome outcome;
    outcome.possible = report.starts_with('+');
    const std::string rest = report.empty() ? std::string() : report.substr(1);
    const auto nul = rest.find('\0');
    outcome.text = rest.substr(0, nul);
    if (nul != std::string::npos)
        outcome.details = rest.substr(nul + 1);
    return outcome;
}

// The working folder as one that this process may not write to: the file stays writable.
// Root may write anywhere, so it becomes a user without rights of its own.
bool folderNotWritable() {
    if (chmod(".", 0555) != 0 || chmod("nutridex.mde", 0666) != 0)
        return false;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return false;
    return access(".", W_OK) != 0;
}

// The working folder as a read-only file system: a read-only view of it, mounted over it in
// a mount namespace of the child's own, so that nothing outside the child sees it.
bool readOnlyFileSystem() {
    const fs::path folder = fs::current_path();
    const int flags = geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER;
    if (unshare(flags) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return false;
    // The working folder was the one below the view.
    return chdir(folder.c_str()) == 0;
}

void insertPlannerRow() {
    data::Connection connection("nutridex.mde");
    connection.prepare("INSERT INTO Planner VALUES (1, 0.142, 1001, 1)").step();
}

class UnwritableTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }
    void TearDown() override { chmod(".", 0700); }

    std::string folder() const { return fs::current_path().string(); }
    std::string file() const { return (fs::current_path() / "nutridex.mde").string(); }
};

TEST_F(UnwritableTest, AFolderThatCannotBeWrittenIsNamedAsTheCauseWithTheRemedy) {
    const std::string before = bytesOf("nutridex.mde");
    const Outcome outcome = inChild(folderNotWritable, insertPlannerRow);
    if (!outcome.possible)
        GTEST_SKIP() << "the folder could not be made read-only for a child process";
    EXPECT_EQ(outcome.text, "Nutridex cannot write to the folder '" + folder() + "' of the database (" +
                                std::strerror(EACCES) +
                                "), and saving a change needs a file "
                                "beside the database, so nothing was saved. Allow writing to the folder, or "
                                "copy the database into a folder you can write to and start Nutridex there; "
                                "then try again.");
    EXPECT_EQ(outcome.details, "attempt to write a readonly database\n\n"
                               "The query: INSERT INTO Planner VALUES (1, 0.142, 1001, 1)");
    EXPECT_EQ(bytesOf("nutridex.mde"), before);
}

TEST_F(UnwritableTest, AReadOnlyFileSystemIsNamedAsTheCauseOfAFailedWriteAndCompaction) {
    const std::string before = bytesOf("nutridex.mde");
    const std::string cause = "Nutridex cannot write to the database file '" + file() +
                              "': the file system it is on is mounted read-only, so nothing was saved. "
                              "Make it writable, or copy the database into a folder you can write to and "
                              "start Nutridex there; then try again.";

    const Outcome write = inChild(readOnlyFileSystem, insertPlannerRow);
    if (!write.possible)
        GTEST_SKIP() << "no read-only view of the folder could be mounted for a child process";
    EXPECT_EQ(write.text, cause);
    EXPECT_EQ(write.details, "attempt to write a readonly database\n\n"
                             "The query: INSERT INTO Planner VALUES (1, 0.142, 1001, 1)");

    // No word of a left-over copy that is not there.
    const Outcome compaction =
        inChild(readOnlyFileSystem, [] { data::compactDatabase("nutridex.mde", "nutridex.mdb"); });
    EXPECT_EQ(compaction.text, "The database could not be compacted: " + cause);
    EXPECT_EQ(compaction.details, "attempt to write a readonly database\n\nThe query: VACUUM");
    EXPECT_EQ(bytesOf("nutridex.mde"), before);
    EXPECT_FALSE(fs::exists("nutridex.mdb"));
}

} // namespace
