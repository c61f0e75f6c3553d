#pragma once

#include <string_view>

namespace data {

// The number of the last schema-upgrade-<n>.sql, counted by the build.
inline constexpr int SchemaVersion = NUTRIDEX_SCHEMA_VERSION;

// The layout of the first version, from schema.sql.
std::string_view baseSchemaSql();
// What takes a database of layout version - 1 to this version, from schema-upgrade-<n>.sql;
// empty for a version that does not exist.
std::string_view upgradeSql(int version);

} // namespace data
