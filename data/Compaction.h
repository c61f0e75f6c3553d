#pragma once

#include <filesystem>

namespace data {

// Compacts the database file in place with the engine's own VACUUM, which rewrites it
// under the engine's exclusive lock inside one journalled transaction: every other
// connection waits for it (up to the busy timeout) and then sees the compacted file, so
// none can write to a file that is no longer the database. `leftover` names the copy that
// earlier versions wrote beside the database; it and its journal are deleted first.
//
// Throws an Error on failure (the file is not a food database of a layout this program
// knows, another connection holds it past the busy timeout, the disk is full); the
// database file is then unchanged.
void compactDatabase(const std::filesystem::path& database, const std::filesystem::path& leftover);

} // namespace data
