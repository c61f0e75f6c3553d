#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

// The fields of one line of an input file, with conversions that stop the import naming
// the file, the line, the column and the offending text.
class Record final {
public:
    // Texts are UTF-8 already with utf8, and Windows-1252 otherwise.
    explicit Record(std::string file, bool utf8 = false)
        : m_file(std::move(file))
        , m_utf8(utf8) {}

    void start(std::size_t line);
    void add(std::string_view field) { m_fields.push_back(field); }

    std::size_t line() const { return m_line; }
    std::size_t size() const { return m_fields.size(); }
    std::string_view field(std::size_t index) const { return m_fields.at(index); }
    // True when every field is empty or blank.
    bool isBlank() const;

    void requireFields(std::size_t count) const;
    // Refuses a line of another number of fields: one cut short, or one whose text spills
    // into a field of its own.
    void requireExactly(std::size_t count) const;
    // The text as UTF-8, surrounding blanks removed.
    std::string text(std::size_t index) const;
    int code(std::size_t index, std::string_view column) const;
    // Empty for a blank field.
    std::optional<double> number(std::size_t index, std::string_view column) const;
    double requiredNumber(std::size_t index, std::string_view column) const;

    [[noreturn]] void fail(const std::string& what) const;

private:
    std::string decoded(std::string_view text) const;

    std::string m_file;
    bool m_utf8 = false;
    std::size_t m_line = 0;
    std::vector<std::string_view> m_fields;
};

} // namespace importer
