/*
 * Converts between text and numbers for the source readers. The two parse functions trim blanks
 * and return nullopt for text they refuse, leaving the error message to the caller; hundredth goes
 * from double to text and back through shortestText and parseNumber.
 */
#include "Numbers.h"

#include "data/Value.h"

#include <charconv>
#include <system_error>

namespace importer {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<int> parseCode(std::string_view text) {
    text = trimmed(text);
    // from_chars would accept a minus sign, so the first character must be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // Refuses a number too large for int as well as trailing characters, as in "12a".
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return code;
}

std::optional<double> parseNumber(std::string_view text) {
    // The program's own reading, less the plus sign it allows and the sources never write.
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        return std::nullopt;
    return data::parseNumber(text);
}

std::string shortestText(double value) {
    // Ample for fixed notation, where the largest doubles take 309 digits and the smallest over
    // 320 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

double hundredth(double value) {
    std::string text = shortestText(value);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Zeros make room for moving the point two places: 14.2 has the whole part "14", padded to
    // "014", which gives "0.142"; 5 becomes "005" and gives "0.05".
    if (whole.size() < 3)
        whole.insert(0, 3 - whole.size(), '0');
    const std::string shifted = (negative ? "-" : "") + whole.substr(0, whole.size() - 2) + "." +
                                whole.substr(whole.size() - 2) + fraction;
    return *parseNumber(shifted);
}

} // namespace importer
