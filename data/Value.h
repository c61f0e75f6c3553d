#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace data {

// The text form of a number wherever a value goes into SQL, a stored row or a code box:
// the shortest digits that read back as exactly the same double, '.' as the decimal
// point, no digit grouping, whatever the user's locale; written out in the ordinary range
// ("0.3333333333333333", "354.858"), with an exponent beyond it ("1E+20"). So a factor's
// text matches its own row both in a quoted Like and in an unquoted '='.
std::string numberText(double value);

// The general number form people read: up to 15 significant digits, no trailing zeros,
// no grouping, '.' as the decimal point (the windows put in the locale's separator).
std::string generalNumberText(double value);

// Reads a number written as numberText writes it (or with fewer or more digits, a leading
// '+', blanks around it), whatever the locale. Nothing for any other text, and for a
// number beyond the range of a double.
std::optional<double> parseNumber(std::string_view text);

// One field value: null, whole number, real or text.
class Value final {
public:
    enum class Type { Null, Integer, Real, Text };

    Value() = default;
    Value(std::int64_t number)
        : m_value(number) {}
    Value(int number)
        : m_value(std::int64_t{number}) {}
    Value(double number)
        : m_value(number) {}
    Value(std::string_view text)
        : m_value(std::in_place_type<std::pmr::string>, text) {}
    Value(const std::string& text)
        : Value(std::string_view(text)) {}
    Value(const char* text)
        : Value(std::string_view(text)) {}
    // A text kept in the given memory, which must outlive the value: a record set keeps
    // all the texts of a result together, rather than each in an allocation of its own.
    Value(std::string_view text, std::pmr::memory_resource* memory)
        : m_value(std::in_place_type<std::pmr::string>, text, memory) {}

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }

    // Text form: numbers by numberText, null as the empty text.
    std::string toText() const;
    // Numbers as they are; text read by parseNumber (0 when it is none); null as 0.
    double toDouble() const;
    std::int64_t toInteger() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::pmr::string> m_value;
};

} // namespace data
