/*
 * Turns one stored field value into text or a number and reads numbers back, whatever the locale.
 * Value's conversions branch on the type it holds, handing reals to numberText and texts to
 * parseNumber. Both number writers first print the value in scientific form, read the exponent
 * from that, and then choose between plain digits and an exponent. They differ in digits:
 * numberText keeps what an exact round trip needs, while generalNumberText rounds to 15
 * significant ones.
 */
#include "Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace data {

namespace {

// "1.2300" -> "1.23", "2.000" -> "2"
void trimFraction(std::string& text) {
    // Without this test the zeros of a whole number would go too: "100" would end as "1".
    if (text.find('.') == std::string::npos)
        return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
}

std::string nonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The decimal exponent of a scientific text such as "3.3e-01".
int exponentOf(const char* begin, const char* end) {
    const char* e = std::find(begin, end, 'e');
    int exponent = 0;
    // from_chars takes a '-' but no '+', so a plus is stepped over: "1e+20" gives 20, "3.3e-01"
    // gives -1.
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    return exponent;
}

// Ordinary magnitudes are written out; others as "1E+20", "1.5E-16".
constexpr bool writtenOut(int exponent) {
    return exponent >= -15 && exponent < 15;
}

std::string upperExponent(const char* begin, const char* end) {
    std::string text(begin, end);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    // Only the mantissa is trimmed, since zeros in the exponent count: "1.50000000000000e+20"
    // becomes "1.5E+20".
    trimFraction(mantissa);
    return mantissa + 'E' + text.substr(e + 1);
}

} // namespace

// std::to_chars and std::from_chars never look at the C library's locale, and their
// shortest form is exact: from_chars gives back the very double to_chars was given.
std::string numberText(double value) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Negative zero also equals 0, so it is written without its sign.
    if (value == 0)
        return "0";
    char buffer[64];
    const auto scientific =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (!writtenOut(exponentOf(buffer, scientific.ptr)))
        return upperExponent(buffer, scientific.ptr);
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, fixed.ptr);
}

std::string generalNumberText(double value) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0";
    // Round to 15 significant digits first, then decide on the notation from the
    // rounded value's exponent.
    char buffer[512];
    const auto scientific =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const int exponent = exponentOf(buffer, scientific.ptr);
    if (!writtenOut(exponent))
        return upperExponent(buffer, scientific.ptr);
    // The decimals make up 15 significant digits: 354.858 has exponent 2, so 12 decimals are
    // printed and the zeros then trimmed.
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                     std::max(0, 14 - exponent));
    std::string text(buffer, fixed.ptr);
    trimFraction(text);
    return text == "-0" ? "0" : text;
}

std::optional<double> parseNumber(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars refuses a leading plus, so it is dropped here. In "+-5" it stays, which makes the
    // text fail as it should not read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters make the whole text no number, as in "12 g". The finite check is needed
    // because from_chars also reads "inf" and "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Value::toText() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Integer:
        return std::to_string(std::get<std::int64_t>(m_value));
    case Type::Real:
        return numberText(std::get<double>(m_value));
    case Type::Text:
        return std::string(std::get<std::pmr::string>(m_value));
    }
    return {};
}

double Value::toDouble() const {
    switch (type()) {
    case Type::Integer:
        return static_cast<double>(std::get<std::int64_t>(m_value));
    case Type::Real:
        return std::get<double>(m_value);
    case Type::Text:
        return parseNumber(std::get<std::pmr::string>(m_value)).value_or(0);
    case Type::Null:
        break;
    }
    return 0;
}

std::int64_t Value::toInteger() const {
    switch (type()) {
    case Type::Integer:
        return std::get<std::int64_t>(m_value);
    case Type::Real:
        // llround takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
        return static_cast<std::int64_t>(std::llround(std::get<double>(m_value)));
    case Type::Text:
        return static_cast<std::int64_t>(std::llround(toDouble()));
    case Type::Null:
        break;
    }
    return 0;
}

} // namespace data
