#include "TotalsExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace planner {

namespace {

enum class Step { Create, Write };

[[noreturn]] void fail(Step step, const QString& path, const QString& reason) {
    const QString text =
        step == Step::Create
            ? QCoreApplication::translate("planner::TotalsExport", "Cannot create the file \"%1\": %2.")
            : QCoreApplication::translate("planner::TotalsExport", "Cannot write to the file \"%1\": %2.");
    throw std::runtime_error(text.arg(path, reason).toStdString());
}

} // namespace

QString reportTitleLine(const QString& answer) {
    if (answer.isEmpty())
        return QStringLiteral("Meal Planner Results");
    return answer + QStringLiteral(" Nutrient Values");
}

void writeFile(const QString& path, const std::function<bool(QIODevice& file)>& write) {
    // QFile takes a name that starts with ':' for a resource; the user meant a file.
    const QString name = path.startsWith(QLatin1Char(':')) ? QStringLiteral("./") + path : path;
    const QFileInfo target(name);
    const bool inPlace = target.exists() && !target.isFile();
    QSaveFile replacement(name);
    QFile device(name);
    QFileDevice& file = inPlace ? static_cast<QFileDevice&>(device) : replacement;
    if (!file.open(inPlace ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly))
        fail(Step::Create, path, file.errorString());
    // A failure leaves the replacement to its destructor, which removes it.
    if (!write(file))
        fail(Step::Write, path, file.errorString());
    // Buffered lines reach the file only here, and the disk only at the sync: a full disk
    // shows up in one of them. The commit itself passes over both kinds of failure.
    if (!file.flush())
        fail(Step::Write, path, file.errorString());
    if (inPlace)
        return;
    if (::fsync(replacement.handle()) != 0)
        fail(Step::Write, path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!replacement.commit())
        fail(Step::Write, path, replacement.errorString());
}

void writeTotals(data::RecordSet& rows, const QString& path, const QString& titleLine, const QDate& date,
                 const data::Columns& columns, const TableFormat& format) {
    writeFile(path,
              [&](QIODevice& file) { return writeTable(file, format, rows, columns, titleLine, date); });
}

} // namespace planner
