#pragma once

#include <optional>
#include <string_view>

namespace importer {

// The food groups of USDA SR24 by database code (the USDA code / 100); empty for a code
// that is none of them.
std::optional<std::string_view> usdaGroupName(int code);

// The database group code of a USDA group code ("0300" -> 3); empty when the USDA code
// is not a whole number of hundreds.
std::optional<int> groupOfUsdaCode(int usdaCode);

// The group of a current SR24 food that the older food descriptions do not list: the
// first two digits of its code, with the prefixes that USDA reused for other groups
// mapped back to the group their foods belong to.
int fallbackGroup(int foodCode);

} // namespace importer
