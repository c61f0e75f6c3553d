/*
 * Completes and orders food data already in memory. addGramPortions() sees to it that every food
 * has the portions "1 g" and "100 g", and sortByKey() puts the tables in key order. The first
 * appends rows, so sorting has to come after it.
 */
#include "FoodData.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace importer {

namespace {

// Changes only A to Z, whatever the locale, so the bytes of UTF-8 letters stay intact.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameText(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// "100 G" and "100g" name the portion "100 g".
bool sameName(const std::string& a, const std::string& b) {
    const auto key = [](const std::string& text) {
        std::string folded;
        for (const char c : text)
            if (c != ' ')
                folded += lowerAscii(c);
        return folded;
    };
    return key(a) == key(b);
}

} // namespace

void FoodData::addGramPortions() {
    struct Portion {
        std::string text;
        double factor;
    };
    // New codes start above the highest one in use: with 3 and 7 taken, the next is 8.
    int nextCode = 1;
    for (const Measure& measure : measures)
        nextCode = std::max(nextCode, measure.code + 1);
    // A factor scales amounts per 100 g, so 1 g is 1 / 100 = 0.01 and 100 g is 1.
    for (const Portion& portion : {Portion{"1 g", 0.01}, Portion{"100 g", 1}}) {
        std::set<int> named;
        int shared = 0;
        for (const Measure& measure : measures) {
            // Any spelling counts as having the portion, but only a measure with the same spacing
            // is shared with other foods: "100 G" is reused, "100g" is not.
            if (sameName(measure.text, portion.text))
                named.insert(measure.code);
            if (shared == 0 && sameText(measure.text, portion.text))
                shared = measure.code;
        }
        std::set<int> having;
        for (const Factor& factor : factors)
            if (named.contains(factor.measure))
                having.insert(factor.food);
        for (const Food& food : foods) {
            if (having.contains(food.code))
                continue;
            // The measure is created for the first food that lacks it and reused for the rest; if
            // no food lacks it, none is added.
            if (shared == 0) {
                shared = nextCode++;
                measures.push_back({shared, portion.text});
            }
            factors.push_back({food.code, shared, portion.factor});
        }
    }
}

void FoodData::sortByKey() {
    const auto byCode = [](const auto& a, const auto& b) {
        return a.code < b.code;
    };
    std::sort(groups.begin(), groups.end(), byCode);
    std::sort(foods.begin(), foods.end(), byCode);
    std::sort(nutrients.begin(), nutrients.end(), byCode);
    std::sort(measures.begin(), measures.end(), byCode);
    std::sort(values.begin(), values.end(), [](const NutrientValue& a, const NutrientValue& b) {
        // Orders by food first and nutrient second: (2, 9) comes before (10, 1).
        return std::tie(a.food, a.nutrient) < std::tie(b.food, b.nutrient);
    });
    std::sort(factors.begin(), factors.end(), [](const Factor& a, const Factor& b) {
        return std::tie(a.food, a.measure) < std::tie(b.food, b.measure);
    });
}

} // namespace importer
