/*
 * Holds the fixed table that links the nutrient names in the jar's XML to the codes, units and
 * names written to the database. FoodXml::read looks up a name through findJarNutrient and stores
 * the amount under the code found, while JarSource::read copies the whole table through
 * jarNutrients into the nutrient list. Both sides meet in the code, so a value read from the XML
 * has its nutrient in that list. "Carbs", for example, gives values under 205, listed as
 * "Carbohydrate, by difference" in g. The table is a compile-time constant and is not changed
 * while running.
 */
#include "JarNutrients.h"

#include <array>

namespace importer {

namespace {

// Vitamins A and D are in IU and Folate is total folate, as SR24 gives them. Omega-3 and
// Omega-6 have no USDA number; 902 and 903 are the Canadian Nutrient File's codes of the
// same totals.
constexpr std::array<JarNutrient, 71> Nutrients{{
    {"Energy", 208, "kcal", "Energy"},
    {"Protein", 203, "g", "Protein"},
    {"Carbs", 205, "g", "Carbohydrate, by difference"},
    {"Fiber", 291, "g", "Fiber, total dietary"},
    {"Starch", 209, "g", "Starch"},
    {"Sugars", 269, "g", "Sugars, total"},
    {"Fat", 204, "g", "Total lipid (fat)"},
    {"Alcohol", 221, "g", "Alcohol, ethyl"},
    {"Caffeine", 262, "mg", "Caffeine"},
    {"Water", 255, "g", "Water"},
    {"Ash", 207, "g", "Ash"},
    {"Calcium", 301, "mg", "Calcium, Ca"},
    {"Copper", 312, "mg", "Copper, Cu"},
    {"Fluoride", 313, "\u00b5g", "Fluoride, F"},
    {"Iron", 303, "mg", "Iron, Fe"},
    {"Magnesium", 304, "mg", "Magnesium, Mg"},
    {"Manganese", 315, "mg", "Manganese, Mn"},
    {"Phosphorus", 305, "mg", "Phosphorus, P"},
    {"Potassium", 306, "mg", "Potassium, K"},
    {"Selenium", 317, "\u00b5g", "Selenium, Se"},
    {"Sodium", 307, "mg", "Sodium, Na"},
    {"Zinc", 309, "mg", "Zinc, Zn"},
    {"Vitamin A", 318, "IU", "Vitamin A, IU"},
    {"Retinol", 319, "\u00b5g", "Retinol"},
    {"Alpha-carotene", 322, "\u00b5g", "Carotene, alpha"},
    {"Beta-carotene", 321, "\u00b5g", "Carotene, beta"},
    {"Beta-cryptoxanthin", 334, "\u00b5g", "Cryptoxanthin, beta"},
    {"Lycopene", 337, "\u00b5g", "Lycopene"},
    {"Lutein+Zeaxanthin", 338, "\u00b5g", "Lutein + zeaxanthin"},
    {"Folate", 417, "\u00b5g", "Folate, total"},
    {"B1 (Thiamine)", 404, "mg", "Thiamin"},
    {"B2 (Riboflavin)", 405, "mg", "Riboflavin"},
    {"B3 (Niacin)", 406, "mg", "Niacin"},
    {"B5 (Pantothenic Acid)", 410, "mg", "Pantothenic acid"},
    {"B6 (Pyridoxine)", 415, "mg", "Vitamin B6"},
    {"B12 (Cyanocobalamin)", 418, "\u00b5g", "Vitamin B12"},
    {"Vitamin C", 401, "mg", "Vitamin C, total ascorbic acid"},
    {"Vitamin D", 324, "IU", "Vitamin D"},
    {"Vitamin E", 323, "mg", "Vitamin E (alpha-tocopherol)"},
    {"Beta Tocopherol", 341, "mg", "Tocopherol, beta"},
    {"Delta Tocopherol", 343, "mg", "Tocopherol, delta"},
    {"Gamma Tocopherol", 342, "mg", "Tocopherol, gamma"},
    {"Vitamin K", 430, "\u00b5g", "Vitamin K (phylloquinone)"},
    {"Choline", 421, "mg", "Choline, total"},
    {"Saturated", 606, "g", "Fatty acids, total saturated"},
    {"Monounsaturated", 645, "g", "Fatty acids, total monounsaturated"},
    {"Polyunsaturated", 646, "g", "Fatty acids, total polyunsaturated"},
    {"Omega-3", 902, "g", "Fatty acids, total omega-3"},
    {"Omega-6", 903, "g", "Fatty acids, total omega-6"},
    {"Trans-Fats", 605, "g", "Fatty acids, total trans"},
    {"Cholesterol", 601, "mg", "Cholesterol"},
    {"Phytosterol", 636, "mg", "Phytosterols"},
    {"ALA", 513, "g", "Alanine"},
    {"ARG", 511, "g", "Arginine"},
    {"ASP", 514, "g", "Aspartic acid"},
    {"CYS", 507, "g", "Cystine"},
    {"GLU", 515, "g", "Glutamic acid"},
    {"GLY", 516, "g", "Glycine"},
    {"HIS", 512, "g", "Histidine"},
    {"HYP", 521, "g", "Hydroxyproline"},
    {"ILE", 503, "g", "Isoleucine"},
    {"LEU", 504, "g", "Leucine"},
    {"LYS", 505, "g", "Lysine"},
    {"MET", 506, "g", "Methionine"},
    {"PHE", 508, "g", "Phenylalanine"},
    {"PRO", 517, "g", "Proline"},
    {"SER", 518, "g", "Serine"},
    {"THR", 502, "g", "Threonine"},
    {"TRP", 501, "g", "Tryptophan"},
    {"TYR", 509, "g", "Tyrosine"},
    {"VAL", 510, "g", "Valine"},
}};

} // namespace

// The span covers the array's declared size, not the rows typed in. A row added without raising
// the 71 fails to compile; a row removed without lowering it leaves an entry with code 0 and empty
// texts at the end, which JarSource::read would copy into the nutrient list.
std::span<const JarNutrient> jarNutrients() {
    return Nutrients;
}

// Compares the names exactly, letter case included: "Energy" is found and "energy" is not. The
// pointer leads into the static table, so it stays valid for the whole run and the caller does not
// own it. Codes must stay distinct between rows, because FoodXml::read detects repeated nutrients
// by code and would refuse a food that has two names sharing one.
const JarNutrient* findJarNutrient(std::string_view xmlName) {
    for (const JarNutrient& nutrient : Nutrients)
        if (nutrient.xmlName == xmlName)
            return &nutrient;
    // FoodXml::read turns this null into an import error that quotes the unknown name.
    return nullptr;
}

} // namespace importer
