/*
 * Joins three inputs into one FoodData: a food description file for the groups, the index in the
 * jar for the list of foods, and one XML entry per listed food. JarSource::read loads the group
 * map and the index first, then goes through the codes in index order, parsing a food, settling
 * its group and collecting its portions and values. MeasureTexts gathers the portions across all
 * foods, so its measures and factors are taken after the loop. Inconsistent input stops the import
 * with an ImportError.
 */
#include "JarSource.h"

#include "CaretFile.h"
#include "ImportError.h"
#include "JarFood.h"
#include "JarNutrients.h"
#include "MeasureTexts.h"
#include "Numbers.h"
#include "Progress.h"
#include "UsdaGroups.h"
#include "UsdaSource.h"
#include "ZipArchive.h"

#include <set>
#include <unordered_map>

namespace importer {

namespace {

constexpr std::string_view Folder = "usda_sr24/";

// Food code -> database group code, from an SR FOOD_DES.txt.
std::unordered_map<int, int> groupsOfFoods(const std::filesystem::path& path) {
    std::unordered_map<int, int> groups;
    CaretFile file(path, 14);
    while (file.next()) {
        const Record& record = file.record();
        const int food = record.code(0, "NDB_No");
        const auto group = groupOfUsdaCode(record.code(1, "FdGrp_Cd"));
        if (!group)
            record.fail("FdGrp_Cd '" + std::string(record.field(1)) + "' is not a USDA group code");
        // emplace leaves an existing entry alone, so a food listed twice keeps its first group.
        groups.emplace(food, *group);
    }
    return groups;
}

// The code texts of foods.index in its order ("01001|Butter, salted").
std::vector<std::string> indexedCodes(TextFile index) {
    std::vector<std::string> codes;
    std::set<int> seen;
    std::string_view line;
    while (index.nextLine(line)) {
        if (line.empty())
            continue;
        const auto bar = line.find('|');
        // Without a bar find gives npos and substr returns the whole line; the check below then
        // refuses it, even if it is a valid number.
        const std::string_view code = line.substr(0, bar);
        const auto number = parseCode(code);
        if (bar == std::string_view::npos || !number)
            throw ImportError(index.name(), index.lineNumber(), "expected a food code, '|' and a name");
        // Compares the numbers rather than the texts, so "1001" after "01001" counts as a repeat.
        if (!seen.insert(*number).second)
            throw ImportError(index.name(), index.lineNumber(),
                              "food " + std::string(code) + " is listed twice");
        // The text is kept, not the number, because its leading zeros are part of the entry name:
        // "01001" leads to usda_sr24/01001.xml.
        codes.emplace_back(code);
    }
    return codes;
}

} // namespace

JarSource::JarSource(std::filesystem::path jar, std::filesystem::path foodDescriptions)
    : m_jar(std::move(jar))
    , m_foodDescriptions(std::move(foodDescriptions)) {}

FoodData JarSource::read(Progress& progress) const {
    const auto knownGroups = groupsOfFoods(m_foodDescriptions);
    const ZipArchive archive(m_jar);
    const std::string indexName = std::string(Folder) + "foods.index";
    const auto codes = indexedCodes(TextFile(archive.name() + ": " + indexName, archive.read(indexName)));

    FoodData data;
    data.source = usdaDataSource("SR24");
    MeasureTexts measures;
    std::set<int> usedGroups;
    progress.begin("Reading " + m_jar.filename().string(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string entry = std::string(Folder) + codes[i] + ".xml";
        const std::string where = archive.name() + ": " + entry;
        JarFood food = JarFood::parse(where, archive.read(entry));
        // The dereference is sound because indexedCodes lets through no text that parseCode
        // refuses.
        if (food.code != *parseCode(codes[i]))
            throw ImportError(where + ": the food's uid differs from its code " + codes[i] + " in " +
                              indexName);

        const auto known = knownGroups.find(food.code);
        const int group = known != knownGroups.end() ? known->second : fallbackGroup(food.code);
        // Also guards the group list built after the loop, which dereferences usdaGroupName for
        // each used group.
        if (!usdaGroupName(group))
            throw ImportError(where + ": the food falls in group " + std::to_string(group) +
                              ", which USDA SR24 does not have");
        usedGroups.insert(group);

        // The result of add is ignored on purpose: a repeated measure text of the same food keeps
        // its first weight.
        for (const auto& portion : food.portions)
            measures.add(food.code, MeasureTexts::textOf(portion.amount, portion.name), portion.grams);
        for (const auto& [nutrient, value] : food.values)
            data.values.push_back({food.code, nutrient, value});
        data.foods.push_back({food.code, std::move(food.name), group});
        progress.advance(i + 1);
    }
    progress.end();

    // The set holds a group once and in ascending order, so groups without foods are left out of
    // the list.
    for (const int group : usedGroups)
        data.groups.push_back({group, std::string(*usdaGroupName(group))});
    for (const JarNutrient& nutrient : jarNutrients())
        data.nutrients.push_back({nutrient.code, std::string(nutrient.name), std::string(nutrient.unit)});
    data.measures = measures.takeMeasures();
    data.factors = measures.takeFactors();
    return data;
}

} // namespace importer
