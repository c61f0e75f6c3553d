#pragma once

#include <span>
#include <string_view>

namespace importer {

// A nutrient as the SR24 jar names it, with its USDA number, unit and USDA name.
struct JarNutrient {
    std::string_view xmlName;
    int code = 0;
    std::string_view unit;
    std::string_view name;
};

// The 71 nutrients of the jar.
std::span<const JarNutrient> jarNutrients();

// The nutrient of a name in the jar's XML; null for a name that is none of them.
const JarNutrient* findJarNutrient(std::string_view xmlName);

} // namespace importer
