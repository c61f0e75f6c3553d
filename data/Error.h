#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace data {

// Every failure of the data layer: its what() is the description a window shows, in the
// program's words; details() what a user may look up to go further, such as the query
// that failed and the engine's own text (empty when there is nothing more to say).
class Error final : public std::runtime_error {
public:
    enum class Kind {
        Failure,
        // An optimistic write found its row no longer as the set had read it: changed or
        // deleted by another connection, or its rowid handed to another row. Nothing was
        // written; a window may say so in its own words.
        RowChanged,
    };

    explicit Error(const std::string& description, Kind kind = Kind::Failure, std::string details = {})
        : std::runtime_error(description)
        , m_kind(kind)
        , m_details(std::move(details)) {}
    Error(const std::string& description, std::string details)
        : Error(description, Kind::Failure, std::move(details)) {}

    Kind kind() const { return m_kind; }
    const std::string& details() const { return m_details; }

private:
    Kind m_kind;
    std::string m_details;
};

} // namespace data
