#pragma once

#include <filesystem>

namespace data {

// Compacts the database file: writes a compacted copy of it to `copy` (a copy left over
// from an interrupted run is deleted first), flushes that copy to disk and then puts it in
// the database's place with one rename, so the database file is never missing and only a
// complete copy ever replaces it. Throws an Error on failure; the database file is then
// unchanged and no copy is left behind.
//
// No connection may be open on the database meanwhile: it would go on reading and writing
// the old file, which the rename takes out of the folder.
void compactDatabase(const std::filesystem::path& database, const std::filesystem::path& copy);

} // namespace data
