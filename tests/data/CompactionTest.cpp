/*
 * Runs data::compactDatabase on real files in a scratch folder and checks what is left on disk.
 * Each test starts from the small database that SetUp writes as nutridex.mde, changes it by SQL or
 * raw bytes, and compacts it with nutridex.mdb as the name of the working copy. Where compaction
 * succeeds, the tests look at rows, layout, version and leftover files. Where it must refuse, they
 * look for a data::Error and for a database whose contents are as they were before the call.
 */
#include "data/Compaction.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/SchemaText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using testing_support::executeSql;
using testing_support::queryText;

// Binary mode keeps newline translation out of the comparison. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CompactionTest : public ::testing::Test {
protected:
    // Constructed before SetUp runs, so the relative file names used there and in the tests
    // resolve inside the scratch folder.
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }

    // The recursive query counts from 1 to rows and uses the counter as Amount, so fillPlanner(3)
    // writes Amounts 1, 2 and 3 of food 1001. Tests can therefore tell by Amount which rows
    // survived. The first row comes before the limit is tested, so there is at least one.
    void fillPlanner(int rows) {
        executeSql("nutridex.mde",
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(rows) + ") INSERT INTO Planner SELECT i, 0.142, 1001, 1 FROM n");
    }
};

TEST_F(CompactionTest, ReplacesTheFileWithASmallerCopyKeepingEveryRow) {
    fillPlanner(20000);
    executeSql("nutridex.mde",
               "DELETE FROM Planner WHERE Amount > 2; INSERT INTO SelectN VALUES (203), (401);");
    std::ofstream("nutridex.mdb") << "left over from an interrupted run";
    // Measured after the DELETE: SQLite normally keeps emptied pages in the file, so this is still
    // about the size of 20000 rows although two remain. Any shrinking below is then the work of
    // the compaction.
    const auto before = fs::file_size("nutridex.mde");
    const std::string layoutBefore = testing_support::layoutOf("nutridex.mde");

    data::compactDatabase("nutridex.mde", "nutridex.mdb");

    EXPECT_FALSE(fs::exists("nutridex.mdb"));
    EXPECT_LT(fs::file_size("nutridex.mde"), before / 4);
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(Amount || '/' || FD_C, ' ') FROM Planner"),
              "1.0/1001 2.0/1001");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(NT_C, ' ') FROM SelectN"), "203 401");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Food_nam"), "8");
    EXPECT_EQ(testing_support::layoutOf("nutridex.mde"), layoutBefore);
    // The version is kept in the file header, not in a table, so the row checks above would not
    // notice its loss.
    EXPECT_EQ(queryText("nutridex.mde", "PRAGMA user_version"), std::to_string(data::SchemaVersion));
}

TEST_F(CompactionTest, AFailedCopyLeavesTheDatabaseAsItWasAndNoCopy) {
    fillPlanner(5000);
    // Ruin a page of Planner rows near the end of the file: the copy fails while reading it.
    {
        const auto size = fs::file_size("nutridex.mde");
        std::fstream file("nutridex.mde", std::ios::in | std::ios::out | std::ios::binary);
        // Three pages of 4096 bytes before the end is a page boundary: in a file of 40 pages the
        // write starts at byte 151552 and covers exactly page 38. The file keeps its length.
        file.seekp(static_cast<std::streamoff>(size - 3 * 4096));
        const std::string garbage(4096, '\xFF');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // Taken after the block above has closed the stream, so the damage is on disk and part of what
    // must stay unchanged.
    const std::string before = bytesOf("nutridex.mde");

    try {
        data::compactDatabase("nutridex.mde", "nutridex.mdb");
        ADD_FAILURE() << "compacted a damaged file";
    } catch (const data::Error& error) {
        EXPECT_NE(std::string(error.what()).find("could not be compacted"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists("nutridex.mdb"));
    EXPECT_EQ(bytesOf("nutridex.mde"), before);
}

TEST_F(CompactionTest, RefusesWhenTheLeftoverCopyCannotBeDeletedOrTheDatabaseIsMissing) {
    // A plain remove deletes a folder only when it is empty, so the entry inside makes this
    // leftover impossible to clear that way.
    fs::create_directories("nutridex.mdb/inside");
    const std::string before = bytesOf("nutridex.mde");
    try {
        data::compactDatabase("nutridex.mde", "nutridex.mdb");
        ADD_FAILURE() << "compacted although the leftover copy is a folder";
    } catch (const data::Error& error) {
        EXPECT_NE(std::string(error.what()).find("left over from an earlier compaction"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(bytesOf("nutridex.mde"), before);

    fs::remove_all("nutridex.mdb");
    fs::remove("nutridex.mde");
    // With the obstacle gone, the missing database is the only cause left. SQLite creates a
    // missing file by default when opening, hence the check that neither name appears.
    EXPECT_THROW(data::compactDatabase("nutridex.mde", "nutridex.mdb"), data::Error);
    EXPECT_FALSE(fs::exists("nutridex.mdb"));
    EXPECT_FALSE(fs::exists("nutridex.mde"));
}

TEST_F(CompactionTest, AnotherConnectionKeepsWritingToTheCompactedDatabase) {
    fillPlanner(5000);
    data::Connection other("nutridex.mde"); // a second window of the program, or the sqlite3 shell
    other.execute("SELECT count(*) FROM Planner");

    data::compactDatabase("nutridex.mde", "nutridex.mdb");
    // If compaction swapped in a new file under the name, this connection would delete from the
    // old one and the count below would stay 5000 instead of 3000.
    other.execute("DELETE FROM Planner WHERE Amount <= 2000");

    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "3000");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT min(Amount) FROM Planner"), "2001.0");
}

TEST_F(CompactionTest, WaitsForAnotherConnectionsWriteAndThenRefusesClearly) {
    data::Connection other("nutridex.mde");
    // BEGIN IMMEDIATE takes the write lock at once. It is held by this same thread until the
    // COMMIT below, so compaction cannot outwait it and has to give up.
    other.execute("BEGIN IMMEDIATE; INSERT INTO SelectN VALUES (203)");
    try {
        data::compactDatabase("nutridex.mde", "nutridex.mdb");
        ADD_FAILURE() << "compacted while another connection was writing";
    } catch (const data::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The database could not be compacted: another program is using '" +
                      fs::absolute("nutridex.mde").string() + "'. Close it and try again.");
    }
    // The refused compaction must not have disturbed the open transaction: it still commits, and
    // its row is there.
    other.execute("COMMIT");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(NT_C) FROM SelectN"), "203");
}

TEST_F(CompactionTest, DeletesTheLitterOfEarlierVersions) {
    std::ofstream("nutridex.mdb") << "copy";
    // SQLite pairs a journal with a database by name, so a stale one could be rolled back into a
    // later copy of the same name.
    std::ofstream("nutridex.mdb-journal") << "journal of the copy";
    data::compactDatabase("nutridex.mde", "nutridex.mdb");
    EXPECT_FALSE(fs::exists("nutridex.mdb"));
    EXPECT_FALSE(fs::exists("nutridex.mdb-journal"));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Food_nam"), "8");
}

TEST_F(CompactionTest, LeavesAFileThatIsNoNutridexDatabaseAsItIs) {
    const std::string notOurs = "'" + fs::absolute("nutridex.mde").string() + "' is not a Nutridex database.";
    // The two cases fail differently: SQLite accepts an empty file as a database without tables,
    // while 5000 bytes of text lack its header. Both must end in the same message.
    for (const std::string& contents : {std::string(), std::string(5000, 'x')}) {
        std::ofstream("nutridex.mde", std::ios::binary | std::ios::trunc) << contents;
        try {
            data::compactDatabase("nutridex.mde", "nutridex.mdb");
            ADD_FAILURE() << "compacted a file of " << contents.size() << " bytes";
        } catch (const data::Error& error) {
            EXPECT_EQ(std::string(error.what()), notOurs);
        }
        EXPECT_EQ(bytesOf("nutridex.mde"), contents);
    }
}

} // namespace
