#pragma once

#include <filesystem>
#include <string_view>

namespace importer {

// The file of a source folder with the given name, found ignoring letter case
// ("FOOD_DES.TXT" serves for "FOOD_DES.txt"); a missing folder or file stops the import.
std::filesystem::path folderFile(const std::filesystem::path& folder, std::string_view name);

} // namespace importer
