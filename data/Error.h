#pragma once

#include <stdexcept>
#include <string>

namespace data {

// Every failure of the data layer: its what() is the description a window shows.
class Error final : public std::runtime_error {
public:
    explicit Error(const std::string& description)
        : std::runtime_error(description) {}
};

} // namespace data
