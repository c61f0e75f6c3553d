#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace importer {

// A code of the food data: digits only, leading zeros allowed ("01001" is 1001).
std::optional<int> parseCode(std::string_view text);

// A decimal number as the sources write it ("717.0", ".5", "-0.3", "1e-3"), surrounding
// blanks ignored; nothing else.
std::optional<double> parseNumber(std::string_view text);

// The shortest decimal text that reads back as the same value, never with an exponent:
// 1.0 -> "1", 0.5 -> "0.5".
std::string shortestText(double value);

// value / 100 computed on the decimal text, so that 14.2 gives the double of "0.142"
// rather than the nearest double to the quotient 14.2 / 100.
double hundredth(double value);

} // namespace importer
