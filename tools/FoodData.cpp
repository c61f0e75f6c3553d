#include "FoodData.h"

#include <algorithm>
#include <tuple>

namespace importer {

void FoodData::sortByKey() {
    const auto byCode = [](const auto& a, const auto& b) {
        return a.code < b.code;
    };
    std::sort(groups.begin(), groups.end(), byCode);
    std::sort(foods.begin(), foods.end(), byCode);
    std::sort(nutrients.begin(), nutrients.end(), byCode);
    std::sort(measures.begin(), measures.end(), byCode);
    std::sort(values.begin(), values.end(), [](const NutrientValue& a, const NutrientValue& b) {
        return std::tie(a.food, a.nutrient) < std::tie(b.food, b.nutrient);
    });
    std::sort(factors.begin(), factors.end(), [](const Factor& a, const Factor& b) {
        return std::tie(a.food, a.measure) < std::tie(b.food, b.measure);
    });
}

} // namespace importer
