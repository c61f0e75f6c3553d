/*
 * Helpers the importer tests share. They write input files and zip archives, start the built
 * importer as a child process, and turn what it leaves behind (exit code, output, folder contents,
 * database rows) into plain strings and numbers that a test can compare. No state is kept between
 * calls, and relative paths resolve against the current working directory, which the child
 * inherits.
 */
#include "ImportTestSupport.h"

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

// POSIX leaves it to the program to declare this; posix_spawn needs it to give the child the
// test's environment.
extern char** environ;

namespace import_test {

RunResult runImport(const std::vector<std::string>& arguments) {
    namespace fs = std::filesystem;
    // mkstemp replaces the X's in place, so after the calls these strings hold the real names, by
    // which the files are read and removed below.
    std::string outPattern = (fs::temp_directory_path() / "nutridex-import-out-XXXXXX").string();
    std::string errPattern = (fs::temp_directory_path() / "nutridex-import-err-XXXXXX").string();
    const int outFd = mkstemp(outPattern.data());
    const int errFd = mkstemp(errPattern.data());
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("cannot create capture files");

    std::vector<std::string> argv{NUTRIDEX_IMPORT_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of argv, which must not change from here until the spawn.
    // The list has to end with a null.
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Capturing to files rather than pipes lets the parent wait for the child first and read
    // afterwards: no amount of output can block the child.
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);

    RunResult result;
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // An ordinary exit gives its own code; death by a signal gives 128 plus its number, as
        // shells do, so SIGKILL (9) becomes 137.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The capture files are read and removed before a failed start is reported, so that case
    // leaves none behind.
    result.out = readFile(outPattern);
    result.err = readFile(errPattern);
    fs::remove(outPattern);
    fs::remove(errPattern);
    if (spawned != 0)
        throw std::runtime_error("cannot start " NUTRIDEX_IMPORT_PROGRAM);
    return result;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    // A bare name such as "a.csv" has an empty parent path, and there is no folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, not an exception.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> queryRows(const std::filesystem::path& database, std::string_view sql) {
    sqlite3* db = nullptr;
    // Opened read-only, a missing database is an error instead of being created empty.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database.string());
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, std::string(sql).c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // The text belongs to the connection, so it is copied before the close.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (column > 0)
                row += '|';
            // A null column gives a null pointer and adds nothing: 1001 and null become "1001|".
            if (const unsigned char* text = sqlite3_column_text(statement, column))
                row += reinterpret_cast<const char*>(text);
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

void writeZip(const std::filesystem::path& path, const std::map<std::string, std::string>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, bytes] : entries) {
        // The entries stay alive until zip_close, which reads them.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it is
            // still ours to free.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + path.string());
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be released.
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace import_test
