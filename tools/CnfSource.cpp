/*
 * Turns a folder of six CSV files into one FoodData, in memory and in file order. Each file goes
 * through readRows(), which finds the columns by name and hands every row to a callback. The
 * callbacks of read() share sets of the codes seen so far, so a repeated code and a reference to
 * an unknown group, food, nutrient or measure stop at the row that holds them. That fixes the
 * reading order: groups before foods, foods and nutrients before amounts, measures before
 * conversion factors.
 */
#include "CnfSource.h"

#include "CsvFile.h"
#include "FolderFile.h"
#include "Progress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace importer {

namespace {

// Reads every row of a file of the folder with the given columns, which function gets
// as record fields 0, 1, ... through the index array.
template <std::size_t N, typename Function>
void readRows(const std::filesystem::path& folder, std::string_view name,
              const std::array<std::string_view, N>& columns, Progress& progress, Function&& function) {
    CsvFile file(folderFile(folder, name));
    // The callback's field numbers follow the order of columns, not that of the file: at[0] is the
    // first name asked for, wherever its column stands.
    std::array<std::size_t, N> index{};
    for (std::size_t i = 0; i < N; ++i)
        index[i] = file.column(columns[i]);
    // The highest index decides how many fields a row needs: columns found at 0, 4 and 2 need 5. N
    // must be at least 1, or there is no largest element to read.
    const std::size_t needed = *std::max_element(index.begin(), index.end()) + 1;
    // Progress runs from the file's size and the reading position, so the rows need no counting
    // beforehand.
    progress.begin("Reading " + std::string(name), file.file().size());
    while (file.next()) {
        file.record().requireFields(needed);
        function(file.record(), index);
        progress.advance(file.file().position());
    }
    progress.end();
}

// The files write "NA" where they know no value.
bool isUnknown(const Record& record, std::size_t index) {
    // An empty field counts as unknown too. The match is exact, so "na" would go on to be read as
    // a number.
    const std::string text = record.text(index);
    return text.empty() || text == "NA";
}

// Folds the spelling of one unit only: "KCAL" and "kCal" become "kcal", while any other unit keeps
// its letter case.
std::string unitOf(std::string unit) {
    std::string lower = unit;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "kcal" ? lower : unit;
}

// Packs two codes into one set key, a in the upper 32 bits and b in the lower: 2 and 5 give 2 *
// 4294967296 + 5 = 8589934597. The unsigned cast keeps a negative b from spreading its sign over
// the bits of a.
long long pairKey(int a, int b) {
    return static_cast<long long>(a) << 32 | static_cast<unsigned>(b);
}

} // namespace

CnfSource::CnfSource(std::filesystem::path folder)
    : m_folder(std::move(folder)) {}

// Nothing is returned for a folder that fails halfway: data is local and leaves only through the
// last line.
FoodData CnfSource::read(Progress& progress) const {
    using Columns2 = std::array<std::string_view, 2>;
    using Columns3 = std::array<std::string_view, 3>;
    using Columns4 = std::array<std::string_view, 4>;
    FoodData data;
    data.source = {"Canadian Nutrient File", "2015", "Health Canada",
                   "https://www.canada.ca/en/health-canada/services/food-nutrition/healthy-eating/"
                   "nutrient-data.html"};

    std::unordered_set<int> groups;
    readRows(m_folder, "FOOD GROUP.csv", Columns2{"FoodGroupID", "FoodGroupName"}, progress,
             [&](const Record& record, const auto& at) {
                 const int group = record.code(at[0], "FoodGroupID");
                 // insert() tells in its second result whether the code was new, so one call both
                 // checks and records it. The other files use the same pattern.
                 if (!groups.insert(group).second)
                     record.fail("food group " + std::to_string(group) + " is given twice");
                 data.groups.push_back({group, record.text(at[1])});
             });

    std::unordered_set<int> foods;
    readRows(m_folder, "FOOD NAME.csv", Columns3{"FoodID", "FoodGroupID", "FoodDescription"}, progress,
             [&](const Record& record, const auto& at) {
                 const int food = record.code(at[0], "FoodID");
                 const int group = record.code(at[1], "FoodGroupID");
                 if (!groups.contains(group))
                     record.fail("food group " + std::to_string(group) + " is not in FOOD GROUP.csv");
                 if (!foods.insert(food).second)
                     record.fail("food " + std::to_string(food) + " is given twice");
                 data.foods.push_back({food, record.text(at[2]), group});
             });

    // The amounts name nutrients by NutrientID, the database by NutrientCode (the USDA
    // number): a few IDs are USDA numbers of other nutrients.
    std::unordered_map<int, int> codeOfId;
    std::unordered_set<int> codes;
    readRows(m_folder, "NUTRIENT NAME.csv",
             Columns4{"NutrientID", "NutrientCode", "NutrientUnit", "NutrientName"}, progress,
             [&](const Record& record, const auto& at) {
                 const int id = record.code(at[0], "NutrientID");
                 const int code = record.code(at[1], "NutrientCode");
                 if (!codeOfId.emplace(id, code).second)
                     record.fail("nutrient ID " + std::to_string(id) + " is given twice");
                 // Codes must be unique as well as IDs, or the amounts of two IDs would fall on
                 // one nutrient.
                 if (!codes.insert(code).second)
                     record.fail("nutrient code " + std::to_string(code) + " is given twice");
                 data.nutrients.push_back({code, record.text(at[3]), unitOf(record.text(at[2]))});
             });

    std::unordered_set<long long> pairs;
    readRows(
        m_folder, "NUTRIENT AMOUNT.csv", Columns3{"FoodID", "NutrientID", "NutrientValue"}, progress,
        [&](const Record& record, const auto& at) {
            const int food = record.code(at[0], "FoodID");
            const int id = record.code(at[1], "NutrientID");
            if (!foods.contains(food))
                record.fail("food " + std::to_string(food) + " is not in FOOD NAME.csv");
            const auto code = codeOfId.find(id);
            // The code relies on fail() not returning: the next statement reads code->second,
            // which does not exist at end().
            if (code == codeOfId.end())
                record.fail("nutrient ID " + std::to_string(id) + " is not in NUTRIENT NAME.csv");
            // The pair is recorded before the value is looked at, so a second row for it is
            // refused even when one of the two is unknown.
            if (!pairs.insert(pairKey(food, code->second)).second)
                record.fail("the value of nutrient ID " + std::to_string(id) + " for food " +
                            std::to_string(food) + " is given twice");
            // An unknown amount leaves no row at all, which keeps it apart from a measured 0.
            if (!isUnknown(record, at[2]))
                data.values.push_back({food, code->second, record.requiredNumber(at[2], "NutrientValue")});
        });

    std::unordered_set<int> measures;
    readRows(m_folder, "MEASURE NAME.csv", Columns2{"MeasureID", "MeasureDescription"}, progress,
             [&](const Record& record, const auto& at) {
                 const int measure = record.code(at[0], "MeasureID");
                 if (!measures.insert(measure).second)
                     record.fail("measure " + std::to_string(measure) + " is given twice");
                 data.measures.push_back({measure, record.text(at[1])});
             });

    // The set now takes food and measure pairs. Without clearing, food 2 with measure 5 would
    // collide with food 2 with nutrient 5, as both have the same key.
    pairs.clear();
    readRows(m_folder, "CONVERSION FACTOR.csv", Columns3{"FoodID", "MeasureID", "ConversionFactorValue"},
             progress, [&](const Record& record, const auto& at) {
                 const int food = record.code(at[0], "FoodID");
                 const int measure = record.code(at[1], "MeasureID");
                 if (!foods.contains(food))
                     record.fail("food " + std::to_string(food) + " is not in FOOD NAME.csv");
                 if (!measures.contains(measure))
                     record.fail("measure " + std::to_string(measure) + " is not in MEASURE NAME.csv");
                 if (!pairs.insert(pairKey(food, measure)).second)
                     record.fail("the factor of measure " + std::to_string(measure) + " for food " +
                                 std::to_string(food) + " is given twice");
                 // The factor already scales 100 g to the portion; one left blank gives no portion.
                 if (!isUnknown(record, at[2])) {
                     const double factor = record.requiredNumber(at[2], "ConversionFactorValue");
                     // Written as a negation so that NaN is refused along with 0 and negative
                     // numbers, since every comparison with NaN is false.
                     if (!(factor > 0))
                         record.fail("ConversionFactorValue is '" + record.text(at[2]) +
                                     "', not a factor above 0");
                     data.factors.push_back({food, measure, factor});
                 }
             });
    return data;
}

} // namespace importer
