#include "TotalsExport.h"

#include "data/RecordSet.h"
#include "ui/ValueText.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>

#include <stdexcept>

namespace planner {

namespace {

QString failure(const QString& what, const QString& path, const QFile& file) {
    return QStringLiteral("%1 \"%2\": %3.").arg(what, path, file.errorString());
}

} // namespace

QString reportTitleLine(const QString& answer) {
    if (answer.isEmpty())
        return QStringLiteral("Meal Planner Results");
    return answer + QStringLiteral(" Nutrient Values");
}

QString exportDateText(const QDate& date) {
    // Digits stay ASCII whatever the locale's own digits are; only the month is localised.
    return QLocale().monthName(date.month(), QLocale::ShortFormat) +
           QString::asprintf("-%02d-%04d", date.day(), date.year());
}

QString exportFilePath(const QString& answer) {
    if (answer.startsWith(QLatin1String("~/")))
        return QDir::homePath() + answer.mid(1);
    return answer;
}

void writeTotals(data::RecordSet& totals, const QString& path, const QString& titleLine, const QDate& date) {
    // QFile takes a name that starts with ':' for a resource; the user meant a file.
    QFile file(path.startsWith(QLatin1Char(':')) ? QStringLiteral("./") + path : path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(failure(QStringLiteral("Cannot create the file"), path, file).toStdString());

    // On Windows the ANSI code page, elsewhere UTF-8; a character the code page lacks
    // is written as the encoder's replacement character rather than failing the export.
    QStringEncoder encoder(QStringConverter::System);
    const auto writeLine = [&](const QString& line) {
        const QByteArray bytes = encoder.encode(line + QStringLiteral("\r\n"));
        if (file.write(bytes) != bytes.size())
            throw std::runtime_error(
                failure(QStringLiteral("Cannot write to the file"), path, file).toStdString());
    };

    writeLine(titleLine);
    writeLine(QStringLiteral("generated on ") + exportDateText(date));
    writeLine({});
    writeLine({});
    writeLine(QStringLiteral("Nutrient\tValue\tUnit"));
    writeLine({});

    // An empty set has no last row: the move throws and the head stays written.
    totals.moveLast();
    totals.moveFirst();
    while (!totals.eof()) {
        writeLine(ui::valueText(totals.field(0)) + QLatin1Char('\t') + ui::valueText(totals.field(1)) +
                  QLatin1Char('\t') + ui::valueText(totals.field(2)));
        totals.moveNext();
    }

    // Buffered lines reach the disk only here: a full disk shows up in the flush or the close.
    if (!file.flush())
        throw std::runtime_error(
            failure(QStringLiteral("Cannot write to the file"), path, file).toStdString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(failure(QStringLiteral("Cannot close the file"), path, file).toStdString());
}

} // namespace planner
