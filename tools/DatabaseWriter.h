#pragma once

#include "CarryOver.h"
#include "FoodData.h"
#include "data/Connection.h"

#include <filesystem>

namespace importer {

class Progress;

// Fills an empty database file: the schema, the reference tables, where the data comes
// from, the carried-over rows, and the statistics the engine plans queries with, all in
// one transaction.
class DatabaseWriter final {
public:
    // The file must exist and be empty; the writer never creates one.
    explicit DatabaseWriter(const std::filesystem::path& emptyFile);

    CarryOver::Counts write(const FoodData& data, const CarryOver& carry, Progress& progress);

private:
    data::Connection m_connection;
};

} // namespace importer
