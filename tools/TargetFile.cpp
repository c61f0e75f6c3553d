#include "TargetFile.h"

#include "ImportError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

namespace {

// What the signal handler removes: only async-signal-safe calls may use these.
char s_temporary[4096];
char s_journal[4096 + 8];
volatile std::sig_atomic_t s_armed = 0;
constexpr int CleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction s_previous[3];

extern "C" void removeTemporaryAndExit(int signal) {
    if (s_armed) {
        unlink(s_temporary);
        unlink(s_journal);
    }
    // Die of the signal as the caller expects, with its default action.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigaction(signal, &defaults, nullptr);
    raise(signal);
}

void arm(const std::string& temporary) {
    const std::string journal = temporary + "-journal";
    std::strncpy(s_temporary, temporary.c_str(), sizeof s_temporary - 1);
    std::strncpy(s_journal, journal.c_str(), sizeof s_journal - 1);
    s_armed = 1;
    struct sigaction action {};
    action.sa_handler = &removeTemporaryAndExit;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i) {
        sigaction(CleanupSignals[i], nullptr, &s_previous[i]);
        // A signal ignored by whoever started the program (nohup, a background job)
        // stays ignored.
        if (s_previous[i].sa_handler != SIG_IGN)
            sigaction(CleanupSignals[i], &action, nullptr);
    }
}

void disarm() {
    s_armed = 0;
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i)
        sigaction(CleanupSignals[i], &s_previous[i], nullptr);
}

std::string reason() {
    return std::strerror(errno);
}

void syncPath(const std::filesystem::path& path, int flags) {
    const int fd = open(path.c_str(), flags);
    if (fd < 0 || fsync(fd) != 0) {
        const std::string why = reason();
        if (fd >= 0)
            close(fd);
        throw ImportError("cannot write " + path.string() + " to disk: " + why);
    }
    close(fd);
}

// Whether a file name is that of a temporary file of this target, as mkstemp makes them:
// the target's name, ".tmp-" and six letters or digits, and its journal.
bool isTemporaryOf(const std::string& name, const std::string& target, bool& journal) {
    const std::string prefix = target + ".tmp-";
    if (!name.starts_with(prefix))
        return false;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    journal = rest.ends_with("-journal");
    if (journal)
        rest.remove_suffix(std::string_view("-journal").size());
    return rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c));
           });
}

// Removes the temporary files that imports before this one left behind when they were
// killed (no handler runs then). A running import holds a lock on its own file, which keeps
// it; a journal goes with its file, or alone when its file is gone.
void removeStaleTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    std::error_code error;
    std::vector<fs::path> journals;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        bool journal = false;
        if (!isTemporaryOf(entry.path().filename().string(), targetName, journal))
            continue;
        if (journal) {
            journals.push_back(entry.path());
            continue;
        }
        const int fd = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            unlink(entry.path().c_str());
            unlink((entry.path().string() + "-journal").c_str());
        }
        close(fd);
    }
    for (const fs::path& journal : journals) {
        const std::string file = journal.string().substr(0, journal.string().size() - 8);
        if (!fs::exists(file, error))
            unlink(journal.c_str());
    }
}

} // namespace

TargetFile::TargetFile(std::filesystem::path target)
    : m_target(std::move(target)) {
    removeStaleTemporaries(m_target);
    std::string pattern = m_target.string() + ".tmp-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw ImportError("cannot create a file beside " + m_target.string() + ": " + reason());
    // Held until the file is the target or gone: it tells a later import that this file
    // is in use, not left behind. (A lock of flock, which the engine's own locks do not touch.)
    flock(fd, LOCK_EX | LOCK_NB);
    // The database gets the permissions of any new file, not mkstemp's private ones.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    m_lock = fd;
    m_temporary = pattern;
    arm(pattern);
}

TargetFile::~TargetFile() {
    if (!m_committed) {
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
        std::filesystem::remove(m_temporary.string() + "-journal", ignored);
    }
    if (m_lock >= 0)
        close(m_lock);
    disarm();
}

void TargetFile::commit(bool replace) {
    syncPath(m_temporary, O_RDONLY);
    if (replace) {
        if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
            throw ImportError("cannot replace " + m_target.string() + ": " + reason());
    } else if (link(m_temporary.c_str(), m_target.c_str()) == 0) {
        unlink(m_temporary.c_str());
    } else if (errno == EEXIST) {
        throw ImportError(m_target.string() + " appeared while the import ran; it is left as it is");
    } else {
        // A file system without hard links: check, then rename.
        std::error_code ignored;
        if (std::filesystem::exists(m_target, ignored))
            throw ImportError(m_target.string() + " appeared while the import ran; it is left as it is");
        if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
            throw ImportError("cannot create " + m_target.string() + ": " + reason());
    }
    m_committed = true;
    const std::filesystem::path folder = m_target.has_parent_path() ? m_target.parent_path() : ".";
    try {
        syncPath(folder, O_RDONLY | O_DIRECTORY);
    } catch (const ImportError&) {
        // The database is in place; a folder that cannot be synced only loses durability.
    }
}

} // namespace importer
