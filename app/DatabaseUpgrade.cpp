#include "DatabaseUpgrade.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"

#include <exception>
#include <optional>

void upgradeDatabaseAtStart() {
    std::optional<data::Connection> database;
    try {
        database.emplace(data::settings::ListConnection);
    } catch (const std::exception&) {
        return;
    }
    try {
        data::upgradeDatabase(*database);
    } catch (const std::exception& error) {
        ui::showFailure(QStringLiteral("The database could not be brought up to date: %1")
                            .arg(QString::fromStdString(error.what())));
    }
}
