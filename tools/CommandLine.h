#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace importer {

enum class SourceFormat { UsdaJar, UsdaSr, Cnf };

struct ImportOptions {
    SourceFormat format = SourceFormat::UsdaJar;
    // The jar and the food descriptions, or the one folder.
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path output = "nutridex.mde";
    bool force = false;
    std::optional<std::string> release;
    // How long --force waits for the program to end a write to the database it replaces.
    std::chrono::milliseconds lockWait{10000};
};

// What the command line asks for: options first, then the source format and its files.
struct CommandLine {
    enum class Action { Import, Help, Version, Fail };

    Action action = Action::Fail;
    ImportOptions options;
    // Why the command line is refused, for Action::Fail.
    std::string error;

    // The arguments without the program name.
    static CommandLine parse(const std::vector<std::string>& arguments);
    static std::string helpText();
    static std::string versionText();
};

} // namespace importer
