#pragma once

#include <string>
#include <vector>

namespace importer {

// The reference tables of the food database as one source gives them, before they are
// written. Codes are those of the database: FD_GRP_C, FD_C, NT_C, MSR_C.

struct FoodGroup {
    int code = 0;
    std::string name;
};

struct Food {
    int code = 0;
    std::string name;
    int group = 0;
};

struct Nutrient {
    int code = 0;
    std::string name;
    std::string unit;
};

// An amount per 100 g of the food; an unknown amount has no entry at all.
struct NutrientValue {
    int food = 0;
    int nutrient = 0;
    double value = 0;
};

struct Measure {
    int code = 0;
    std::string text;
};

// One portion of the measure = value per 100 g x factor.
struct Factor {
    int food = 0;
    int measure = 0;
    double factor = 0;
};

// Where the data comes from, for the About window.
struct DataSource {
    std::string name;
    std::string release;
    std::string publisher;
    std::string url;
};

struct FoodData {
    DataSource source;
    std::vector<FoodGroup> groups;
    std::vector<Food> foods;
    std::vector<Nutrient> nutrients;
    std::vector<NutrientValue> values;
    std::vector<Measure> measures;
    std::vector<Factor> factors;

    // Gives every food the portions "1 g" and "100 g" (factors 0.01 and 1), so that any
    // weight of it can be planned and no food is left without a portion. A food that has a
    // measure of that name keeps its own, the name compared ignoring letter case and spaces
    // ("100g" is "100 g"). The others share the source's measure of exactly that name (in
    // any letter case, as the database compares texts), or a new one numbered after the
    // highest measure code.
    void addGramPortions();

    // Puts every table in the order of its key, the order the database stores it in,
    // which makes writing it faster.
    void sortByKey();
};

} // namespace importer
