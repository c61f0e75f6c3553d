#include "Schema.h"

#include "Connection.h"
#include "SchemaText.h"

#include <algorithm>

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

} // namespace

const std::string& schemaSql() {
    static const std::string text = [] {
        std::string sql(baseSchemaSql());
        for (int version = 1; version <= SchemaVersion; ++version)
            sql.append(upgradeSql(version));
        return sql + versionStatement(SchemaVersion);
    }();
    return text;
}

void upgradeDatabase(Connection& connection) {
    for (int version = std::max(versionOf(connection), 0) + 1; version <= SchemaVersion; ++version) {
        Transaction transaction(connection);
        connection.execute(upgradeSql(version));
        connection.execute(versionStatement(version));
        transaction.commit();
    }
}

} // namespace data
