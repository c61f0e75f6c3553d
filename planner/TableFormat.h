#pragma once

#include "data/Queries.h"

#include <QDate>
#include <QString>
#include <QStringConverter>

#include <vector>

class QIODevice;

namespace data {
class RecordSet;
}

namespace planner {

// The date as "mmm-dd-yyyy" with the month abbreviation of the user's locale (QLocale()),
// without a trailing period: "Mar-04-2005" in English, "Dez-18-2026" in German.
QString exportDateText(const QDate& date);

// A value of a row, with the column it is written under.
struct Cell {
    const data::Column& column;
    const data::Value& value;
};

// How an export lays a table out as text: what stands above the rows, and each row.
class TableFormat {
public:
    virtual ~TableFormat() = default;

    // The text above the rows, from the title line, the day of the export and the columns'
    // export headers.
    virtual QString head(const QString& titleLine, const QDate& date, const data::Columns& columns) const = 0;
    // The text of one row, its cells in the columns' order.
    virtual QString row(const std::vector<Cell>& cells) const = 0;
    // The encoding the text is written in.
    virtual QStringConverter::Encoding encoding() const { return QStringConverter::System; }
};

// Lines ending in CRLF, fields separated by one tab: the title line, "generated on " and
// the date, two empty lines, the headers, an empty line, then one line per row. Numbers are
// written in the general number form with the locale's decimal separator, null as nothing.
// A text of a row has each tab, CR and LF in it written as a space, so that it stays one
// field of one line, and a text that begins with "=", "+", "-" or "@" is written after an
// apostrophe, so that a spreadsheet shows it rather than running it as a formula.
class TabDelimited final : public TableFormat {
public:
    QString head(const QString& titleLine, const QDate& date, const data::Columns& columns) const override;
    QString row(const std::vector<Cell>& cells) const override;
};

// Comma-separated values as spreadsheets and scripts read them (RFC 4180), in UTF-8: the
// export headers as the first line, then one line per row, each ending in CRLF. A text is
// quoted where it holds a comma, a double quote, a CR or an LF, its double quotes doubled,
// and written after an apostrophe where it begins with "=", "+", "-" or "@", as in the
// tab-delimited file. Numbers are written in the general number form with a '.' whatever
// the locale, null as nothing. No title line and no date: the file is the table alone.
class Csv final : public TableFormat {
public:
    QString head(const QString& titleLine, const QDate& date, const data::Columns& columns) const override;
    QString row(const std::vector<Cell>& cells) const override;
    QStringConverter::Encoding encoding() const override { return QStringConverter::Utf8; }
};

// Writes the head and then every row of rows, under columns, to device in format, as text in
// the format's encoding (by default the system encoding: the ANSI code page on Windows,
// UTF-8 elsewhere; a character it lacks becomes its replacement character). The rows are read from the first
// to past the last, where they stand afterwards.
//
// Returns false when the device takes fewer bytes than it is given; its errorString() says
// why. Throws a data::Error when the rows cannot be positioned or read (an empty set has no
// last row) or lack a column's field.
bool writeTable(QIODevice& device, const TableFormat& format, data::RecordSet& rows,
                const data::Columns& columns, const QString& titleLine, const QDate& date);

} // namespace planner
