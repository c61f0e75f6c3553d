/*
 * Builds one FoodData from the caret-separated files of a folder, each read by the same loop and
 * handled record by record in a lambda. The passes depend on their order: groups come before
 * foods, and foods and nutrients before the values and weights, because the code sets filled by
 * earlier passes check the references of later ones. A record that breaks a rule goes to
 * record.fail(). The release is worked out at the end, from the foods counted.
 */
#include "SrSource.h"

#include "CaretFile.h"
#include "FolderFile.h"
#include "MeasureTexts.h"
#include "Progress.h"
#include "UsdaGroups.h"
#include "UsdaSource.h"

#include <unordered_set>

namespace importer {

namespace {

// The releases by their number of foods, which is what tells them apart.
std::string releaseOf(std::size_t foods) {
    // Only an exact count matches: 8789 foods give "SR28", 8790 give "unknown", and the import
    // goes on with that.
    switch (foods) {
    case 7907:
        return "SR24";
    case 8194:
        return "SR25";
    case 8463:
        return "SR26";
    case 8618:
        return "SR27";
    case 8789:
        return "SR28";
    default:
        return "unknown";
    }
}

// Reads each line of a file of the folder, of so many fields, showing how far it has got.
template <typename Function>
void readLines(const std::filesystem::path& folder, std::string_view name, std::size_t fields,
               Progress& progress, Function&& function) {
    CaretFile file(folderFile(folder, name), fields);
    progress.begin("Reading " + std::string(name), file.file().size());
    // Progress is measured by the position in the file, so the number of records need not be known
    // beforehand.
    while (file.next()) {
        function(file.record());
        progress.advance(file.file().position());
    }
    progress.end();
}

// Puts the first code in the upper 32 bits and the second in the lower, so different pairs get
// different keys: 1001 and 203 give 1001 * 2^32 + 203. The cast to unsigned keeps a negative b
// from spreading its sign bits over a.
long long pairKey(int a, int b) {
    return static_cast<long long>(a) << 32 | static_cast<unsigned>(b);
}

} // namespace

SrSource::SrSource(std::filesystem::path folder)
    : m_folder(std::move(folder)) {}

FoodData SrSource::read(Progress& progress) const {
    FoodData data;
    std::unordered_set<int> groups;
    readLines(m_folder, "FD_GROUP.txt", 2, progress, [&](const Record& record) {
        const auto group = groupOfUsdaCode(record.code(0, "FdGrp_Cd"));
        if (!group)
            record.fail("FdGrp_Cd '" + std::string(record.field(0)) + "' is not a USDA group code");
        if (!groups.insert(*group).second)
            record.fail("food group " + std::string(record.field(0)) + " is given twice");
        data.groups.push_back({*group, record.text(1)});
    });

    std::unordered_set<int> foods;
    readLines(m_folder, "FOOD_DES.txt", 14, progress, [&](const Record& record) {
        const int food = record.code(0, "NDB_No");
        const auto group = groupOfUsdaCode(record.code(1, "FdGrp_Cd"));
        // The empty case is tested first, since *group may only be read when there is a code. The
        // push_back below relies on fail() not returning.
        if (!group || !groups.contains(*group))
            record.fail("FdGrp_Cd '" + std::string(record.field(1)) + "' is not a group of FD_GROUP.txt");
        if (!foods.insert(food).second)
            record.fail("food " + std::string(record.field(0)) + " is given twice");
        data.foods.push_back({food, record.text(2), *group});
    });

    std::unordered_set<int> nutrients;
    readLines(m_folder, "NUTR_DEF.txt", 6, progress, [&](const Record& record) {
        const int nutrient = record.code(0, "Nutr_No");
        if (!nutrients.insert(nutrient).second)
            record.fail("nutrient " + std::string(record.field(0)) + " is given twice");
        data.nutrients.push_back({nutrient, record.text(3), usdaUnit(record.text(1))});
    });

    std::unordered_set<long long> pairs;
    readLines(m_folder, "NUT_DATA.txt", 18, progress, [&](const Record& record) {
        const int food = record.code(0, "NDB_No");
        const int nutrient = record.code(1, "Nutr_No");
        if (!foods.contains(food))
            record.fail("food " + std::string(record.field(0)) + " is not in FOOD_DES.txt");
        if (!nutrients.contains(nutrient))
            record.fail("nutrient " + std::string(record.field(1)) + " is not in NUTR_DEF.txt");
        if (!pairs.insert(pairKey(food, nutrient)).second)
            record.fail("the value of nutrient " + std::string(record.field(1)) + " for food " +
                        std::string(record.field(0)) + " is given twice");
        // A record without a value adds no row, so a missing value does not turn into 0. Its pair
        // is still in the set, and a second record for it fails.
        if (const auto value = record.number(2, "Nutr_Val"))
            data.values.push_back({food, nutrient, *value});
    });

    MeasureTexts measures;
    readLines(m_folder, "WEIGHT.txt", 7, progress, [&](const Record& record) {
        const int food = record.code(0, "NDB_No");
        if (!foods.contains(food))
            record.fail("food " + std::string(record.field(0)) + " is not in FOOD_DES.txt");
        const double amount = record.requiredNumber(2, "Amount");
        const double grams = record.requiredNumber(4, "Gm_Wgt");
        // Written as a negation so that a NaN, for which each comparison is false, fails too.
        if (!(grams > 0))
            record.fail("Gm_Wgt is '" + record.text(4) + "', not a weight above 0");
        measures.add(food, MeasureTexts::textOf(amount, record.text(3)), grams);
    });
    data.measures = measures.takeMeasures();
    data.factors = measures.takeFactors();
    // Repeated food codes have failed above, so the count is one of distinct foods.
    data.source = usdaDataSource(releaseOf(data.foods.size()));
    return data;
}

} // namespace importer
