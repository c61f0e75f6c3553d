#include "Compaction.h"

#include "Connection.h"
#include "Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace data {

namespace fs = std::filesystem;

namespace {

// Waits until the file's or folder's contents are on the disk itself.
void flushToDisk(const fs::path& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        throw Error("Cannot open '" + path.string() + "' to write it to disk: " + std::strerror(errno) + ".");
    int result = 0;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        throw Error("Cannot write '" + path.string() + "' to disk: " + std::strerror(error) + ".");
}

void writeCompactedCopy(const fs::path& database, const fs::path& copy) {
    Connection connection(database.string());
    Statement vacuum = connection.prepare("VACUUM INTO ?1");
    vacuum.bind(1, Value(copy.string()));
    try {
        vacuum.step();
    } catch (const Error& error) {
        throw Error("The database could not be compacted: " + std::string(error.what()));
    }
}

} // namespace

void compactDatabase(const fs::path& database, const fs::path& copy) {
    std::error_code error;
    fs::remove(copy, error);
    if (error)
        throw Error("Cannot delete '" + fs::absolute(copy).string() +
                    "', left over from an earlier compaction: " + error.message() + ".");
    try {
        writeCompactedCopy(database, copy);
        fs::permissions(copy, fs::status(database).permissions(), error); // as the user had it
        flushToDisk(copy, false);
        fs::rename(copy, database);
    } catch (const fs::filesystem_error& failure) {
        fs::remove(copy, error);
        throw Error("Cannot put the compacted copy in the place of '" + fs::absolute(database).string() +
                    "': " + failure.code().message() + ".");
    } catch (...) {
        fs::remove(copy, error);
        throw;
    }
    // The rename is done; only the folder's record of it may still be in memory.
    const fs::path folder = database.has_parent_path() ? database.parent_path() : fs::path(".");
    try {
        flushToDisk(folder, true);
    } catch (const Error& failure) {
        throw Error("The database was compacted, but the change may not be on the disk yet: " +
                    std::string(failure.what()));
    }
}

} // namespace data
