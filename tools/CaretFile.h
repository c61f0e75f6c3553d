#pragma once

#include "Record.h"
#include "TextFile.h"

#include <filesystem>

namespace importer {

// A file of a USDA SR ASCII release: no header, fields separated by '^', text fields
// inside '~' (which may hold a '^'), numbers bare, empty fields empty.
class CaretFile final {
public:
    // Every line must have exactly `fields` fields.
    CaretFile(const std::filesystem::path& path, std::size_t fields);

    // Reads the next line that is not blank; false at the end of the file.
    bool next();
    const Record& record() const { return m_record; }
    const TextFile& file() const { return m_file; }

private:
    void split(std::string_view line);

    TextFile m_file;
    Record m_record;
    std::size_t m_fields;
};

} // namespace importer
