#include "TargetFile.h"

#include "ImportError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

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

} // namespace

TargetFile::TargetFile(std::filesystem::path target)
    : m_target(std::move(target)) {
    std::string pattern = m_target.string() + ".tmp-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw ImportError("cannot create a file beside " + m_target.string() + ": " + reason());
    // The database gets the permissions of any new file, not mkstemp's private ones.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    m_temporary = pattern;
    arm(pattern);
}

TargetFile::~TargetFile() {
    if (!m_committed) {
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
        std::filesystem::remove(m_temporary.string() + "-journal", ignored);
    }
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
