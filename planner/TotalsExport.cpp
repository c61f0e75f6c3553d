#include "TotalsExport.h"

#include "data/RecordSet.h"
#include "ui/ValueText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace planner {

namespace {

QString failure(const QString& what, const QString& path, const QString& reason) {
    return QStringLiteral("%1 \"%2\": %3.").arg(what, path, reason);
}

// The file an export writes: one of its own beside the target, which takes the target's
// place by one rename only once every line is written, so a failed export leaves an earlier
// file as it was and no file of its own. A target that is no plain file (a device, a pipe,
// a folder) is opened, or refused, as it stands: no rename could replace it.
class ExportFile final {
public:
    explicit ExportFile(const QString& name)
        : m_target(QFileInfo(name).isSymLink() ? QFileInfo(name).symLinkTarget() : name) {
        const QFileInfo target(m_target);
        m_inPlace = target.exists() && !target.isFile();
    }
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;
    ~ExportFile() {
        if (!m_inPlace && m_file.isOpen()) {
            m_file.close();
            m_file.remove();
        }
    }

    QFile& file() { return m_file; }
    // Why the last step failed.
    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

    bool open() {
        if (m_inPlace) {
            m_file.setFileName(m_target);
            return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_file.setFileName(m_target +
                               QStringLiteral(".tmp-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                             QLatin1Char('0')));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return true;
            if (!m_file.exists())
                return false;
        }
        return false;
    }

    // Everything written is on the disk and in the target's place; false otherwise.
    bool commit() {
        if (!m_file.flush())
            return false;
        if (m_inPlace) {
            m_file.close();
            return m_file.error() == QFileDevice::NoError;
        }
        if (::fsync(m_file.handle()) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (QFileInfo::exists(m_target))
            m_file.setPermissions(QFile::permissions(m_target));
        m_file.close();
        if (std::rename(QFile::encodeName(m_file.fileName()).constData(),
                        QFile::encodeName(m_target).constData()) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            m_file.remove();
            return false;
        }
        return true;
    }

private:
    QString m_target;
    bool m_inPlace = false;
    QFile m_file;
    QString m_error;
};

} // namespace

QString reportTitleLine(const QString& answer) {
    if (answer.isEmpty())
        return QStringLiteral("Meal Planner Results");
    return answer + QStringLiteral(" Nutrient Values");
}

QString exportDateText(const QDate& date) {
    // The month's abbreviation as the locale writes it on its own, which is its three-letter
    // form where the locale has one ("Dez" where a date in a sentence has "Dez."), without
    // a closing period. Digits stay ASCII whatever the locale's own digits are.
    QString month = QLocale().standaloneMonthName(date.month(), QLocale::ShortFormat);
    if (month.endsWith(QLatin1Char('.')))
        month.chop(1);
    return month + QString::asprintf("-%02d-%04d", date.day(), date.year());
}

QString exportFilePath(const QString& answer) {
    if (answer.startsWith(QLatin1String("~/")))
        return QDir::homePath() + answer.mid(1);
    return answer;
}

void writeTotals(data::RecordSet& totals, const QString& path, const QString& titleLine, const QDate& date,
                 const QString& header) {
    // QFile takes a name that starts with ':' for a resource; the user meant a file.
    ExportFile exportFile(path.startsWith(QLatin1Char(':')) ? QStringLiteral("./") + path : path);
    QFile& file = exportFile.file();
    if (!exportFile.open())
        throw std::runtime_error(
            failure(QStringLiteral("Cannot create the file"), path, exportFile.errorString()).toStdString());

    // On Windows the ANSI code page, elsewhere UTF-8; a character the code page lacks
    // is written as the encoder's replacement character rather than failing the export.
    QStringEncoder encoder(QStringConverter::System);
    const auto writeLine = [&](const QString& line) {
        const QByteArray bytes = encoder.encode(line + QStringLiteral("\r\n"));
        if (file.write(bytes) != bytes.size())
            throw std::runtime_error(
                failure(QStringLiteral("Cannot write to the file"), path, exportFile.errorString())
                    .toStdString());
    };

    writeLine(titleLine);
    writeLine(QStringLiteral("generated on ") + exportDateText(date));
    writeLine({});
    writeLine({});
    writeLine(header);
    writeLine({});

    // An empty set has no last row: the move throws, and no file is made.
    totals.moveLast();
    totals.moveFirst();
    while (!totals.eof()) {
        QStringList fields;
        for (int field = 0; field < totals.fieldCount(); ++field)
            fields << ui::valueText(totals.field(field));
        writeLine(fields.join(QLatin1Char('\t')));
        totals.moveNext();
    }

    // Buffered lines reach the disk only here: a full disk shows up in the commit.
    if (!exportFile.commit())
        throw std::runtime_error(
            failure(QStringLiteral("Cannot write to the file"), path, exportFile.errorString())
                .toStdString());
}

} // namespace planner
