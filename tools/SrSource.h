#pragma once

#include "FoodData.h"

#include <filesystem>

namespace importer {

class Progress;

// A folder of a USDA SR ASCII release (SR24 to SR28): FD_GROUP.txt, FOOD_DES.txt,
// NUTR_DEF.txt, NUT_DATA.txt and WEIGHT.txt.
class SrSource final {
public:
    explicit SrSource(std::filesystem::path folder);

    FoodData read(Progress& progress) const;

private:
    std::filesystem::path m_folder;
};

} // namespace importer
