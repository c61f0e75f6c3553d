/*
 * Builds the schema text for new databases and brings existing ones up to the same layout. Both
 * routes apply the same upgrade texts in ascending order and end by storing SchemaVersion in the
 * file's user_version, which later checks read back. The trigram count stands apart and works only
 * on the name index.
 */
#include "Schema.h"

#include "Connection.h"
#include "Error.h"
#include "SchemaText.h"

#include <algorithm>
#include <filesystem>

namespace data {

namespace {

std::string versionStatement(int version) {
    return "PRAGMA user_version = " + std::to_string(version) + ";\n";
}

int versionOf(Connection& connection) {
    Statement query = connection.prepare("PRAGMA user_version");
    query.step();
    return static_cast<int>(query.column(0).toInteger());
}

long long plannerRows(Connection& connection) {
    Statement query = connection.prepare("SELECT count(*) FROM Planner");
    query.step();
    return query.column(0).toInteger();
}

// The tables of the first layout, which every later one keeps.
bool hasFoodTables(Connection& connection) {
    Statement query = connection.prepare(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
        "('Food_grp', 'Food_nam', 'NUTR_NAM', 'Nutr_amt', 'Measure', 'Conv_fac', 'Planner', 'SelectN')");
    query.step();
    return query.column(0).toInteger() == 8;
}

} // namespace

const std::string& schemaSql() {
    // Joined once, at the first call; the reference returned stays valid for later callers.
    static const std::string text = [] {
        std::string sql(baseSchemaSql());
        for (int version = 1; version <= SchemaVersion; ++version)
            sql.append(upgradeSql(version));
        return sql + versionStatement(SchemaVersion);
    }();
    return text;
}

void checkLayout(Connection& connection) {
    const std::string path = std::filesystem::absolute(connection.fileName()).string();
    // This comes before the version, since any SQLite file has a user_version, 0 unless set,
    // whoever made it.
    if (!hasFoodTables(connection))
        throw Error("'" + path + "' is not a Nutridex database.");
    const int version = versionOf(connection);
    if (version > SchemaVersion)
        throw Error("The database '" + path + "' has layout version " + std::to_string(version) +
                    ", newer than this program knows (version " + std::to_string(SchemaVersion) +
                    "). It is left as it is; use the newer program that wrote it.");
}

UpgradeOutcome upgradeDatabase(Connection& connection) {
    checkLayout(connection);
    // A negative version counts as 0, so the loop below starts no lower than upgrade 1. From
    // version 3 to a SchemaVersion of 5 it would run 4 and 5.
    const int from = std::max(versionOf(connection), 0);
    UpgradeOutcome outcome;
    if (from == SchemaVersion)
        return outcome;
    // Every upgrade the file lacks in one transaction: when any of them fails, the file stays
    // at its old version as it was, not at one in between.
    Transaction transaction(connection);
    const long long rowsBefore = plannerRows(connection);
    for (int version = from + 1; version <= SchemaVersion; ++version)
        connection.execute(upgradeSql(version));
    // SQLite keeps user_version under the transaction too, so the number and the layout change
    // together or not at all.
    connection.execute(versionStatement(SchemaVersion));
    outcome.removedPlannerRows = rowsBefore - plannerRows(connection);
    transaction.commit();
    return outcome;
}

void countNameTrigrams(Connection& connection) {
    // The fts5vocab table of type row gives one row per term, with doc the number of indexed rows
    // that hold it. It lives in temp, so the database file gains no table, and is dropped so that
    // the next call can create it again. The old counts go first, as the insert writes every term
    // anew.
    connection.execute(
        "DELETE FROM Food_name_trigram;"
        "CREATE VIRTUAL TABLE temp.Food_name_terms USING fts5vocab(main, Food_name_index, row);"
        "INSERT INTO Food_name_trigram (Trigram, Foods) SELECT term, doc FROM temp.Food_name_terms;"
        "DROP TABLE temp.Food_name_terms;");
}

} // namespace data
