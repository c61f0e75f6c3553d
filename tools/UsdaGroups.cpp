/*
 * Converts USDA group codes to the smaller group codes used here, looks up their names, and
 * derives a group from a food code when no group is given. The functions share no state, and only
 * the name lookup consults the table.
 */
#include "UsdaGroups.h"

#include <array>
#include <utility>

namespace importer {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 25> GroupNames{{
    {1, "Dairy and Egg Products"},
    {2, "Spices and Herbs"},
    {3, "Baby Foods"},
    {4, "Fats and Oils"},
    {5, "Poultry Products"},
    {6, "Soups, Sauces, and Gravies"},
    {7, "Sausages and Luncheon Meats"},
    {8, "Breakfast Cereals"},
    {9, "Fruits and Fruit Juices"},
    {10, "Pork Products"},
    {11, "Vegetables and Vegetable Products"},
    {12, "Nut and Seed Products"},
    {13, "Beef Products"},
    {14, "Beverages"},
    {15, "Finfish and Shellfish Products"},
    {16, "Legumes and Legume Products"},
    {17, "Lamb, Veal, and Game Products"},
    {18, "Baked Products"},
    {19, "Sweets"},
    {20, "Cereal Grains and Pasta"},
    {21, "Fast Foods"},
    {22, "Meals, Entrees, and Sidedishes"},
    {25, "Snacks"},
    {35, "Ethnic Foods"},
    {36, "Restaurant Foods"},
}};

} // namespace

std::optional<std::string_view> usdaGroupName(int code) {
    // The codes have gaps (22 is followed by 25, then 35), so they cannot serve as an index.
    for (const auto& [groupCode, name] : GroupNames)
        if (groupCode == code)
            return name;
    return std::nullopt;
}

std::optional<int> groupOfUsdaCode(int usdaCode) {
    // 1100 gives 11, while 0 and 1150 give nothing. The table is not consulted: 9900 gives 99,
    // which has no name.
    if (usdaCode <= 0 || usdaCode % 100 != 0)
        return std::nullopt;
    return usdaCode / 100;
}

int fallbackGroup(int foodCode) {
    // 23567 has the prefix 23 and goes to group 13; 9003 has the prefix 9 and keeps it.
    const int prefix = foodCode / 1000;
    switch (prefix) {
    case 23:
        return 13;
    case 27:
        return 6;
    case 31:
        return 11;
    case 48:
        return 20;
    case 80:
    case 83:
    case 90:
    case 93:
        return 15;
    default:
        return prefix;
    }
}

} // namespace importer
