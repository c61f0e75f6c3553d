#pragma once

#include "FoodData.h"

namespace importer {

// What the About window says of USDA Standard Reference data of a release ("SR24").
DataSource usdaDataSource(std::string release);

// The USDA units that name what a nutrient is measured as, reduced to the unit itself:
// "µg_RAE" and "µg_DFE" are micrograms of those nutrients.
std::string usdaUnit(std::string unit);

} // namespace importer
