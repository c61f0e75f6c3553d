#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace import_test {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built nutridex-import in the working directory with its output captured.
RunResult runImport(const std::vector<std::string>& arguments);

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

// The names of the entries of a folder, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);

// Every row of a query, its columns joined by '|' (null as "").
std::vector<std::string> queryRows(const std::filesystem::path& database, std::string_view sql);

// Writes a zip archive of the given entries (name -> bytes).
void writeZip(const std::filesystem::path& path, const std::map<std::string, std::string>& entries);

} // namespace import_test
