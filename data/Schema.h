#pragma once

#include <string>

namespace data {

class Connection;

// The statements that make an empty food database of the current layout.
const std::string& schemaSql();

// Brings a database of an earlier layout up to the current one, an upgrade at a time, each
// in its own transaction; a database of this layout or a later one is left as it is.
void upgradeDatabase(Connection& connection);

} // namespace data
