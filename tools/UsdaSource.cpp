/*
 * Supplies the source description for a release and strips qualifying suffixes from units.
 */
#include "UsdaSource.h"

namespace importer {

DataSource usdaDataSource(std::string release) {
    return {"USDA National Nutrient Database for Standard Reference", std::move(release),
            "U.S. Department of Agriculture, Agricultural Research Service", "https://www.ars.usda.gov/"};
}

std::string usdaUnit(std::string unit) {
    // The size test keeps a unit that is nothing but a suffix from becoming empty.
    for (const std::string_view suffix : {"_RAE", "_DFE"})
        if (unit.size() > suffix.size() && unit.ends_with(suffix))
            unit.resize(unit.size() - suffix.size());
    return unit;
}

} // namespace importer
