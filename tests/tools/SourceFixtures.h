#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace import_test {

// The files of a small source, by name, for a test to alter before writing them.
using Files = std::map<std::string, std::string>;

// SR ASCII: Windows-1252 (µ, é, curly quotes), CRLF, the last line without one; butter
// 1001 (717 kcal, "1 tbsp" of 14.2 g), cheddar 1009 (energy left empty), broccoli 11090
// ("0.5 cup, chopped" of 44 g), peas 11999 without measures.
Files srFiles();

// CNF 2015 CSV: Windows-1252, quoted commas and quotes, rows of bare commas, extra empty
// columns, NutrientID 859 standing for NutrientCode 605, "kCal", NA and blank values.
Files cnfFiles();

// Entries of a SR24 jar: foods.index with butter 01001, broccoli 11090, acerola 03001
// (listed in FOOD_DES.txt under fruits), beef 23001 and a drink 14001 (neither listed),
// and a deprecated baby food 03266 with a file of its own.
Files jarEntries();
// An older SR FOOD_DES.txt as the groups source of the jar.
std::string jarFoodDescriptions();
// The XML of one jar food.
std::string jarFoodXml(const std::string& uid, const std::string& name, const std::string& children);

void writeFolder(const std::filesystem::path& folder, const Files& files);
// Writes usda_sr24.jar and FOOD_DES.txt into the folder.
void writeJarSource(const std::filesystem::path& folder, const Files& entries = jarEntries(),
                    const std::string& foodDescriptions = jarFoodDescriptions());

} // namespace import_test
