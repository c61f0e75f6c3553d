#pragma once

#include <string_view>

namespace data {

// The text of schema.sql, which creates an empty food database.
std::string_view schemaSql();

} // namespace data
