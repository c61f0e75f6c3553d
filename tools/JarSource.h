#pragma once

#include "FoodData.h"

#include <filesystem>

namespace importer {

class Progress;

// USDA SR24 as the jar of Debian's cronometer package holds it: one XML file per food,
// foods.index listing the current ones (the deprecated foods of older releases are left
// out). The XML has no food groups: they come from an older SR FOOD_DES.txt, such as the
// one Debian's gourmand package ships, and for the foods it does not list from the code.
class JarSource final {
public:
    JarSource(std::filesystem::path jar, std::filesystem::path foodDescriptions);

    FoodData read(Progress& progress) const;

private:
    std::filesystem::path m_jar;
    std::filesystem::path m_foodDescriptions;
};

} // namespace importer
