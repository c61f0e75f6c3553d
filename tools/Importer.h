#pragma once

#include "CommandLine.h"

#include <string>

namespace importer {

class Progress;

// Builds the database the options ask for and returns the summary line of what it
// holds. Any failure throws, leaving an existing target as it was.
std::string runImport(const ImportOptions& options, Progress& progress);

} // namespace importer
