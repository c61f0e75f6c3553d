#include "ExportPrompts.h"

#include "DayReport.h"

#include "data/DataControl.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStringList>

#include <memory>
#include <string>

namespace planner {

namespace {

QString reportTitle() {
    return QCoreApplication::translate("planner::ExportPrompts", "Report Title");
}

// The formats of the save dialog's filters, the first chosen at first. The one without a
// table format is the day report.
struct Format {
    QString filter;
    QString suffix;
    std::shared_ptr<const TableFormat> table;
};

std::vector<Format> formats() {
    return {
        {QCoreApplication::translate("planner::ExportPrompts", "Tab-delimited text (*.txt)"),
         QStringLiteral("txt"), std::make_shared<TabDelimited>()},
        {QCoreApplication::translate("planner::ExportPrompts", "CSV, comma-separated values (*.csv)"),
         QStringLiteral("csv"), std::make_shared<Csv>()},
        {QCoreApplication::translate("planner::ExportPrompts", "PDF, the day report (*.pdf)"),
         QStringLiteral("pdf"), nullptr},
    };
}

data::Connection& settingsConnection() {
    return *data::sharedConnection(data::settings::ListConnection);
}

// The folder of the last export while it is still there, otherwise the user's own.
QString startFolder() {
    QString folder;
    ui::skipFailures([&] {
        data::Statement kept = data::prepare(settingsConnection(), data::queries::exportFolder());
        if (kept.step())
            folder = QString::fromStdString(kept.column(0).toText());
    });
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QDir::homePath();
    return folder;
}

// Keeping the folder is a convenience: a database that takes no writes still exports.
void keepFolder(const QString& file) {
    ui::skipFailures([&] {
        data::prepare(settingsConnection(),
                      data::queries::keepExportFolder(QFileInfo(file).absolutePath().toStdString()))
            .step();
    });
}

} // namespace

QString proposedFileName(const QString& title, const QDate& date, const QString& suffix) {
    static const QString unfit = QStringLiteral("/\\:*?\"<>|");
    QString name = title;
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || unfit.contains(c))
            c = QLatin1Char('-');
    qsizetype start = 0;
    while (start < name.size() && (name[start] == QLatin1Char('.') || name[start].isSpace()))
        ++start;
    name = name.mid(start).trimmed();
    if (!name.isEmpty())
        name += QLatin1Char(' ');
    return name + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('.') + suffix;
}

void exportWithPrompts(data::DataControl& rows, const data::Columns& columns, const QString& exportTitle,
                       const std::function<QString(const QString& answer)>& titleLine,
                       const std::optional<DayRange>& range) {
    // Cancelling the title prompt gives an empty title, which is a valid answer.
    const QString title = ui::dialogs().input(
        QCoreApplication::translate("planner::ExportPrompts",
                                    "Enter a report title, for example, recipe name, meal, etc (optional)."),
        reportTitle(), {});
    const QDate date = QDate::currentDate();
    const std::vector<Format> choices = formats();
    QStringList filters;
    for (const Format& format : choices)
        filters << format.filter;
    QString chosen = filters.front();
    const QString name = title.trimmed().isEmpty() ? titleLine(QString()) : title;
    QString path = ui::dialogs().saveFile(
        exportTitle, QDir(startFolder()).filePath(proposedFileName(name, date, choices.front().suffix)),
        filters, chosen);
    if (path.isEmpty())
        return;
    const Format* format = &choices.front();
    for (const Format& candidate : choices)
        if (candidate.filter == chosen)
            format = &candidate;
    // The filter's suffix where the name has none; a name with a suffix of its own keeps it,
    // and a folder stays the folder, which the writing refuses.
    const QFileInfo picked(path);
    if (!picked.fileName().isEmpty() && picked.suffix().isEmpty() && !picked.isDir())
        path += QLatin1Char('.') + format->suffix;
    keepFolder(path);
    const bool written = ui::reportFailures(reportTitle(), [&] {
        if (format->table) {
            writeTotals(rows.recordset(), path, titleLine(title), date, columns, *format->table);
            return;
        }
        const DayReport report = plannerDayReport(settingsConnection(), titleLine(title), date, range);
        writeFile(path, [&](QIODevice& file) { return writeDayReportPdf(file, report); });
    });
    if (written)
        ui::message(QCoreApplication::translate("planner::ExportPrompts", "Export completed: %1")
                        .arg(QDir::toNativeSeparators(path)),
                    ui::Icon::Information, reportTitle());
}

void printWithPrompts(const QString& printTitle, const std::optional<DayRange>& range) {
    // Cancelling the title prompt gives an empty title, which is a valid answer.
    const QString title = ui::dialogs().input(
        QCoreApplication::translate("planner::ExportPrompts",
                                    "Enter a report title, for example, recipe name, meal, etc (optional)."),
        reportTitle(), {});
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reportTitleLine(title));
    // The margins of the exported PDF; a printer's least margins may widen them.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (!ui::dialogs().print(printer, printTitle))
        return;
    ui::reportFailures(printTitle, [&] {
        const DayReport report =
            plannerDayReport(settingsConnection(), reportTitleLine(title), QDate::currentDate(), range);
        paintDayReport(printer, report);
    });
}

} // namespace planner
