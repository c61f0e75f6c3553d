/*
 * Finds a source file by name within a folder, first as spelled and then by comparing every entry
 * without regard to letter case. A failure ends in an ImportError naming the folder.
 */
#include "FolderFile.h"

#include "ImportError.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace importer {

namespace {

// Passing both ends makes names of different lengths unequal.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::filesystem::path folderFile(const std::filesystem::path& folder, std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw ImportError(folder.string() + " is not a folder");
    const fs::path exact = folder / name;
    // The exact name wins where a folder holds spellings that differ only in case.
    if (fs::is_regular_file(exact, error))
        return exact;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (sameIgnoringCase(entry.path().filename().string(), name) && entry.is_regular_file(error))
            return entry.path();
    // If the folder cannot be opened, the loop has no entries and the reason is reported here.
    if (error)
        throw ImportError("cannot read the folder " + folder.string() + ": " + error.message());
    throw ImportError(folder.string() + " has no file " + std::string(name));
}

} // namespace importer
