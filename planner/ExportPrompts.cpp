#include "ExportPrompts.h"

#include "data/DataControl.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QDir>

namespace planner {

namespace {

const QString ReportTitle = QStringLiteral("Report Title");

// The first answer names a file; the default names a folder the user can go on from.
QString defaultExportPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\");
#else
    const QString home = QDir::homePath();
    return home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
#endif
}

} // namespace

void exportWithPrompts(data::DataControl& rows, const data::Columns& columns, const QString& exportTitle,
                       const std::function<QString(const QString& answer)>& titleLine) {
    const QString path =
        ui::dialogs().input(QStringLiteral("Enter the file name (include the complete path):\r\r"
                                           "Note: data will be saved in a tab-delimited format."),
                            exportTitle, defaultExportPath());
    if (path.isEmpty()) {
        ui::beep();
        ui::message(QStringLiteral("Invalid name or export cancelled by user."), ui::Icon::Information,
                    exportTitle);
        return;
    }
    // Cancelling the title prompt gives an empty title, which is a valid answer.
    const QString title = ui::dialogs().input(
        QStringLiteral("Enter a report title, for example, recipe name, meal, etc (optional)."), ReportTitle,
        {});
    const bool written = ui::reportFailures(ReportTitle, [&] {
        writeTotals(rows.recordset(), exportFilePath(path), titleLine(title), QDate::currentDate(), columns);
    });
    if (written)
        ui::message(QStringLiteral("Export completed."), ui::Icon::Information, ReportTitle);
}

} // namespace planner
