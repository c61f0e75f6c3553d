#include "Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace data {

namespace {

// "1.2300" -> "1.23", "2.000" -> "2"
void trimFraction(std::string& text) {
    if (text.find('.') == std::string::npos)
        return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
}

} // namespace

std::string numberText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return "0";

    // Round to 15 significant digits first, then decide on the notation from the
    // rounded value's exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    if (exponent < -15 || exponent >= 15) {
        std::snprintf(buffer, sizeof buffer, "%.15G", value);
        return buffer;
    }
    const int decimals = std::max(0, 14 - exponent);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    trimFraction(text);
    return text == "-0" ? "0" : text;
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
        return std::strtod(std::get<std::pmr::string>(m_value).c_str(), nullptr);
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
        return static_cast<std::int64_t>(std::llround(std::get<double>(m_value)));
    case Type::Text:
        return static_cast<std::int64_t>(std::llround(toDouble()));
    case Type::Null:
        break;
    }
    return 0;
}

} // namespace data
