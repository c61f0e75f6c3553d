#pragma once

#include "FoodData.h"

#include <filesystem>

namespace importer {

class Progress;

// A folder of Canadian Nutrient File CSV files (the 2015 format): FOOD GROUP.csv,
// FOOD NAME.csv, NUTRIENT NAME.csv, NUTRIENT AMOUNT.csv, MEASURE NAME.csv and
// CONVERSION FACTOR.csv.
class CnfSource final {
public:
    explicit CnfSource(std::filesystem::path folder);

    FoodData read(Progress& progress) const;

private:
    std::filesystem::path m_folder;
};

} // namespace importer
