#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace importer {

// One food file of the SR24 jar, as read from its XML:
// <food uid="01001" name="Butter, salted" ...><measure amount="1.0" name="tbsp"
// grams="14.2"/>...<nutrient name="Energy" amount="717.0"/>...</food>
struct JarFood {
    struct Portion {
        double amount = 0;
        std::string name;
        // The weight of the whole amount.
        double grams = 0;
    };

    int code = 0;
    std::string name;
    std::vector<Portion> portions;
    // Nutrient code and amount per 100 g.
    std::vector<std::pair<int, double>> values;

    // Reads the XML of the entry; malformed XML, a missing attribute, a value that is no
    // number or a nutrient the jar does not define stops the import naming the entry.
    static JarFood parse(const std::string& entry, const std::string& bytes);
};

} // namespace importer
