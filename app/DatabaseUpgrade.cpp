/*
 * Opens the food database at start, checks its layout and upgrades it, in that order, and gives up
 * at the first step that fails. The upgrade thus runs only on a layout that checkLayout has
 * accepted. Afterwards the user is told if planner rows were removed.
 */
#include "DatabaseUpgrade.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>

#include <exception>
#include <filesystem>
#include <optional>

void upgradeDatabaseAtStart() {
    // Optional so that the connection can be opened inside the try block and still serve the steps
    // after it.
    std::optional<data::Connection> database;
    try {
        database.emplace(data::settings::ListConnection);
    } catch (const std::exception& error) {
        // A missing file is the windows' to report; a file that is there but is no
        // database is said at once, before anything could be lost to it.
        std::error_code ignored;
        // With the error code, exists() does not throw inside this handler; a file whose state
        // cannot be found out counts as missing.
        if (std::filesystem::exists(data::settings::DatabaseFile, ignored))
            ui::showFailure(QString::fromStdString(error.what()), {}, ui::detailsOf(error));
        return;
    }
    data::UpgradeOutcome outcome;
    if (!ui::reportFailures({}, [&] { data::checkLayout(*database); }))
        return;
    try {
        outcome = data::upgradeDatabase(*database);
    } catch (const std::exception& error) {
        ui::showFailure(
            QCoreApplication::translate("DatabaseUpgrade", "The database could not be brought up to date: %1")
                .arg(QString::fromStdString(error.what())),
            {}, ui::detailsOf(error));
        return;
    }
    // With no rows removed neither branch applies, and a successful upgrade passes without a
    // message.
    const long long removed = outcome.removedPlannerRows;
    if (removed == 1)
        ui::message(QCoreApplication::translate(
                        "DatabaseUpgrade",
                        "The database was brought up to date. One planner item was removed: its "
                        "amount or portion was not a finite number, so it made every total "
                        "of the planner fail."),
                    ui::Icon::Exclamation);
    else if (removed > 1)
        ui::message(QCoreApplication::translate(
                        "DatabaseUpgrade",
                        "The database was brought up to date. %1 planner items were removed: their "
                        "amounts or portions were not finite numbers, so they made every total "
                        "of the planner fail.")
                        .arg(removed),
                    ui::Icon::Exclamation);
}
