#include "Compaction.h"

#include "Connection.h"
#include "Error.h"
#include "Schema.h"

#include <sqlite3.h>

#include <cstdint>
#include <system_error>

namespace data {

namespace fs = std::filesystem;

namespace {

// The largest file whose compact copy is built in memory.
constexpr std::uintmax_t CopyInMemoryUpTo = 256u << 20;

// An earlier version compacted into a copy beside the database; a run it did not finish
// left that copy, or the copy's journal, behind.
void removeLeftovers(const fs::path& leftover) {
    for (const fs::path& file : {leftover, fs::path(leftover.string() + "-journal")}) {
        std::error_code error;
        // Only what is there: a file system that cannot be written refuses to delete even a
        // file that does not exist, which is not why the compaction then fails.
        if (fs::symlink_status(file, error).type() == fs::file_type::not_found)
            continue;
        fs::remove(file, error);
        if (error)
            throw Error("Cannot delete '" + fs::absolute(file).string() +
                        "', left over from an earlier compaction: " + error.message() + ".");
    }
}

// The rewrite numbers the rows of a table without a key of its own 1, 2, ... in their order,
// and the meals of the planner's rows are kept under the rows' numbers (Planner_meal): the
// rows are numbered so first, their meals with them, in one transaction, so the rewrite
// keeps every number. The rows go above every number in use, then down to their own.
bool plannerRowsNumbered(Connection& connection) {
    Statement numbered =
        connection.prepare("SELECT count(*) = 0 OR (min(rowid) = 1 AND max(rowid) = count(*)) FROM Planner;");
    return numbered.step() && numbered.column(0).toInteger() == 1;
}

void numberPlannerRows(Connection& connection) {
    // Most files are numbered so already: they are not written to before the rewrite.
    if (plannerRowsNumbered(connection))
        return;
    Transaction transaction(connection);
    connection.execute(
        "CREATE TEMP TABLE Planner_number AS SELECT rowid AS Old, row_number() OVER (ORDER BY rowid) AS New, "
        "(SELECT max(max(rowid), count(*)) FROM Planner) AS Above FROM Planner;"
        "DELETE FROM temp.Planner_number WHERE (SELECT min(rowid) = 1 AND max(rowid) = count(*) FROM "
        "Planner);"
        "DELETE FROM Planner_meal WHERE EXISTS (SELECT 1 FROM temp.Planner_number) "
        "AND Id NOT IN (SELECT Old FROM temp.Planner_number);"
        "UPDATE Planner SET rowid = (SELECT Above + New FROM temp.Planner_number WHERE Old = Planner.rowid) "
        "WHERE rowid IN (SELECT Old FROM temp.Planner_number);"
        "UPDATE Planner_meal SET Id = (SELECT Above + New FROM temp.Planner_number WHERE Old = "
        "Planner_meal.Id) "
        "WHERE Id IN (SELECT Old FROM temp.Planner_number);"
        "UPDATE Planner SET rowid = rowid - (SELECT Above FROM temp.Planner_number LIMIT 1) "
        "WHERE EXISTS (SELECT 1 FROM temp.Planner_number);"
        "UPDATE Planner_meal SET Id = Id - (SELECT Above FROM temp.Planner_number LIMIT 1) "
        "WHERE EXISTS (SELECT 1 FROM temp.Planner_number);"
        "DROP TABLE temp.Planner_number;");
    transaction.commit();
}

} // namespace

void compactDatabase(const fs::path& database, const fs::path& leftover) {
    removeLeftovers(leftover);
    Connection connection(database.string());
    checkLayout(connection);
    try {
        numberPlannerRows(connection);
        // The engine builds the compact copy apart and then writes it over the file through
        // the journal. A file of the usual size is copied in memory, which spares the disk
        // one of the three writes; a larger one in a temporary file, as memory is scarcer.
        if (std::error_code ignored; fs::file_size(database, ignored) <= CopyInMemoryUpTo)
            connection.execute("PRAGMA temp_store = MEMORY");
        connection.execute("VACUUM");
    } catch (const Error& error) {
        if ((sqlite3_errcode(connection.handle()) & 0xFF) == SQLITE_BUSY)
            throw Error("The database could not be compacted: another program is using '" +
                        fs::absolute(database).string() + "'. Close it and try again.");
        throw Error("The database could not be compacted: " + std::string(error.what()), error.details());
    }
}

} // namespace data
