#pragma once

#include <stdexcept>
#include <string>

namespace data {

// Every failure of the data layer: its what() is the description a window shows.
class Error final : public std::runtime_error {
public:
    enum class Kind {
        Failure,
        // An optimistic write found its row no longer as the set had read it: changed or
        // deleted by another connection, or its rowid handed to another row. Nothing was
        // written; a window may say so in its own words.
        RowChanged,
    };

    explicit Error(const std::string& description, Kind kind = Kind::Failure)
        : std::runtime_error(description)
        , m_kind(kind) {}

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace data
