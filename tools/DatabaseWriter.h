#pragma once

#include "CarryOver.h"
#include "FoodData.h"
#include "data/Connection.h"

#include <filesystem>

namespace importer {

class Progress;

// Fills an empty database file: the schema, the reference tables, where the data comes
// from and the statistics the engine plans queries with, all in one transaction; then, in a
// second one, the carried-over rows.
class DatabaseWriter final {
public:
    // The file must exist and be empty; the writer never creates one.
    explicit DatabaseWriter(const std::filesystem::path& emptyFile);

    void write(const FoodData& data, Progress& progress);
    // The carry-over is read after the rest is written, so that the old database is locked
    // (and the program's writes wait) only for as long as its rows take to copy.
    CarryOver::Counts writeCarryOver(const FoodData& data, const CarryOver& carry);

private:
    data::Connection m_connection;
};

} // namespace importer
