/*
 * Holds one split input line and converts its fields on request. A reader calls start, then add
 * for each field, and then the checks and conversions, which report problems through fail with the
 * file and line. The fields are views, so the text behind them must stay alive and unchanged until
 * the record is no longer read.
 */
#include "Record.h"

#include "ImportError.h"
#include "Numbers.h"
#include "Windows1252.h"

#include <algorithm>

namespace importer {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    // The length runs from the first to the last non-blank character: " a b " gives begin 1 and
    // last 3, so 3 characters, "a b".
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace

void Record::start(std::size_t line) {
    m_line = line;
    m_fields.clear();
}

bool Record::isBlank() const {
    // A record with no fields at all also counts as blank.
    return std::all_of(m_fields.begin(), m_fields.end(),
                       [](std::string_view field) { return trimmed(field).empty(); });
}

void Record::requireFields(std::size_t count) const {
    if (m_fields.size() < count)
        fail("has " + std::to_string(m_fields.size()) + " fields, expected at least " +
             std::to_string(count));
}

void Record::requireExactly(std::size_t count) const {
    if (m_fields.size() < count)
        fail("has " + std::to_string(m_fields.size()) + " fields, expected " + std::to_string(count) +
             ": the line is cut short");
    if (m_fields.size() > count)
        fail("has " + std::to_string(m_fields.size()) + " fields, expected " + std::to_string(count));
}

std::string Record::decoded(std::string_view text) const {
    return m_utf8 ? std::string(text) : windows1252ToUtf8(text);
}

std::string Record::text(std::size_t index) const {
    return decoded(trimmed(field(index)));
}

int Record::code(std::size_t index, std::string_view column) const {
    const auto code = parseCode(field(index));
    // The raw field is decoded for the message, so that the text shown is UTF-8 as well.
    if (!code)
        fail(std::string(column) + " is " + quoted(decoded(field(index))) + ", not a code");
    return *code;
}

std::optional<double> Record::number(std::size_t index, std::string_view column) const {
    // Tells a blank field, which is allowed and gives nullopt, from text that is no number, which
    // stops the import.
    if (trimmed(field(index)).empty())
        return std::nullopt;
    const auto number = parseNumber(field(index));
    if (!number)
        fail(std::string(column) + " is " + quoted(decoded(field(index))) + ", not a number");
    return number;
}

double Record::requiredNumber(std::size_t index, std::string_view column) const {
    const auto value = number(index, column);
    // number has already refused unreadable text, so a missing value here means a blank field.
    if (!value)
        fail(std::string(column) + " is empty");
    return *value;
}

void Record::fail(const std::string& what) const {
    throw ImportError(m_file, m_line, what);
}

} // namespace importer
