#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct zip;

namespace importer {

// A zip archive (a .jar) read in place: entries come out in memory, nothing is unpacked
// to disk.
class ZipArchive final {
public:
    // An archive that cannot be opened stops the import with the reason.
    explicit ZipArchive(const std::filesystem::path& path);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    const std::string& name() const { return m_name; }
    bool contains(std::string_view entry) const;
    // No entry of the food data comes near this; a larger one is refused unread.
    static constexpr std::uint64_t MaxEntryBytes = 16 * 1024 * 1024;

    // The bytes of an entry; a missing or unreadable entry, or one larger than
    // MaxEntryBytes, stops the import.
    std::string read(std::string_view entry) const;

private:
    std::string m_name;
    zip* m_archive = nullptr;
};

} // namespace importer
