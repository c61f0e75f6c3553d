#pragma once

#include "FoodData.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace importer {

// The measures of a USDA source, which has no measure codes: one Measure per distinct
// text, numbered from 1 in order of first use, and one factor per food and text.
class MeasureTexts final {
public:
    // "1 tbsp", "0.5 cup, chopped": the amount in its shortest decimal form and the name.
    static std::string textOf(double amount, std::string_view name);

    // Adds the factor of grams/100 for the food and measure text. A food that lists the
    // same text twice keeps the first, as a food has one factor per measure; returns
    // false for the repeat.
    bool add(int food, const std::string& text, double grams);

    std::vector<Measure> takeMeasures();
    std::vector<Factor> takeFactors() { return std::move(m_factors); }

private:
    std::unordered_map<std::string, int> m_codes;
    std::unordered_set<long long> m_pairs;
    std::vector<Factor> m_factors;
};

} // namespace importer
