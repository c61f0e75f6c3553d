#pragma once

#include <string>

namespace data {

class Connection;

// The statements that make an empty food database of the current layout.
const std::string& schemaSql();

// Throws an Error unless the connection's file is a food database of this program's making
// with a layout this program knows: a file without the food tables (an empty file, another
// program's database) "is not a Nutridex database"; a newer layout names both versions.
// Reads only: the file stays as it is.
void checkLayout(Connection& connection);

// What an upgrade had to take out of a database.
struct UpgradeOutcome {
    // Planner rows whose amount or portion factor was not a finite number.
    long long removedPlannerRows = 0;
};

// Brings a database of an earlier layout up to the current one: every upgrade it lacks, in
// turn, in one transaction, so a failure leaves the file at its old version, as it was. A
// database of the current layout is left as it is. Checks the layout first (checkLayout).
UpgradeOutcome upgradeDatabase(Connection& connection);

// Counts again the foods whose names hold each run of three characters of the name index
// (Food_name_trigram), which the name search reads to ask the index for a pattern's rarest
// runs; after the foods changed in number, as an import makes them.
void countNameTrigrams(Connection& connection);

} // namespace data
