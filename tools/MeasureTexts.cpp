/*
 * Numbers measure texts and pairs them with foods; add fills the tables, and the take methods
 * empty them at the end.
 */
#include "MeasureTexts.h"

#include "Numbers.h"

namespace importer {

std::string MeasureTexts::textOf(double amount, std::string_view name) {
    return shortestText(amount) + " " + std::string(name);
}

bool MeasureTexts::add(int food, const std::string& text, double grams) {
    const int code = m_codes.try_emplace(text, static_cast<int>(m_codes.size()) + 1).first->second;
    // Packs both numbers into one key, the food in the upper 32 bits and the code in the lower.
    if (!m_pairs.insert(static_cast<long long>(food) << 32 | static_cast<unsigned>(code)).second)
        return false;
    m_factors.push_back({food, code, hundredth(grams)});
    return true;
}

std::vector<Measure> MeasureTexts::takeMeasures() {
    std::vector<Measure> measures;
    measures.reserve(m_codes.size());
    // The map has no fixed order; FoodData::sortByKey orders the measures later.
    for (const auto& [text, code] : m_codes)
        measures.push_back({code, text});
    m_codes.clear();
    return measures;
}

} // namespace importer
