#include "Compaction.h"

#include "Connection.h"
#include "Error.h"
#include "Schema.h"

#include <sqlite3.h>

namespace data {

namespace fs = std::filesystem;

namespace {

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

} // namespace

void compactDatabase(const fs::path& database, const fs::path& leftover) {
    removeLeftovers(leftover);
    Connection connection(database.string());
    checkLayout(connection);
    try {
        connection.execute("VACUUM");
    } catch (const Error& error) {
        if ((sqlite3_errcode(connection.handle()) & 0xFF) == SQLITE_BUSY)
            throw Error("The database could not be compacted: another program is using '" +
                        fs::absolute(database).string() + "'. Close it and try again.");
        throw Error("The database could not be compacted: " + std::string(error.what()), error.details());
    }
}

} // namespace data
