#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace importer {

// Why an import stops: what is wrong and, when the input is to blame, where.
class ImportError final : public std::runtime_error {
public:
    explicit ImportError(const std::string& what)
        : std::runtime_error(what) {}
    ImportError(const std::string& file, std::size_t line, const std::string& what)
        : std::runtime_error(file + ": line " + std::to_string(line) + ": " + what) {}
};

} // namespace importer
