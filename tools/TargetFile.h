#pragma once

#include <filesystem>

namespace importer {

// The database being built: a temporary file beside the target that becomes the target
// only when complete, so that a failure or an interrupt never leaves a half-built
// database and never touches an existing one.
class TargetFile final {
public:
    // Creates the empty temporary file. Until commit(), it is removed again when this
    // object ends and when the program is interrupted (SIGINT, SIGTERM, SIGHUP). Temporary
    // files of this target that a killed import left behind are removed first.
    explicit TargetFile(std::filesystem::path target);
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;
    ~TargetFile();

    const std::filesystem::path& temporary() const { return m_temporary; }

    // Syncs the complete file to disk and puts it in the target's place. With replace it
    // takes the place of an existing target in one step; without, it fails when a target
    // has appeared meanwhile rather than overwrite it.
    void commit(bool replace);

private:
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    bool m_committed = false;
    int m_lock = -1; // an open descriptor of the temporary file, locked while it is in use
};

} // namespace importer
