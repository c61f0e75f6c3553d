#include "TableFormat.h"

#include "data/RecordSet.h"
#include "ui/ValueText.h"

#include <QIODevice>
#include <QLocale>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>

namespace planner {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// A value as one field of its line. A text keeps to its field and its line (a tab, CR or LF
// in it becomes a space), and one that begins with "=", "+", "-" or "@", which a
// spreadsheet would run as a formula, is written after an apostrophe, which the spreadsheet
// takes as "text as it stands". Numbers are no texts: -5 stays -5.
QString withoutFormula(QString text) {
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    return text;
}

QString fieldText(const data::Value& value) {
    QString text = ui::valueText(value);
    if (value.type() != data::Value::Type::Text)
        return text;
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return withoutFormula(text);
}

// A field of a CSV line: quoted where its text would otherwise end the field or the line.
QString csvQuoted(const QString& text) {
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvField(const data::Value& value) {
    switch (value.type()) {
    case data::Value::Type::Real:
        return QString::fromStdString(data::generalNumberText(value.toDouble()));
    case data::Value::Type::Text:
        return csvQuoted(withoutFormula(QString::fromStdString(value.toText())));
    default:
        return QString::fromStdString(value.toText());
    }
}

} // namespace

QString exportDateText(const QDate& date) {
    // The month's abbreviation as the locale writes it on its own, which is its three-letter
    // form where the locale has one ("Dez" where a date in a sentence has "Dez."), without
    // a closing period. Digits stay ASCII whatever the locale's own digits are.
    QString month = QLocale().standaloneMonthName(date.month(), QLocale::ShortFormat);
    if (month.endsWith(QLatin1Char('.')))
        month.chop(1);
    return month + QString::asprintf("-%02d-%04d", date.day(), date.year());
}

QString TabDelimited::head(const QString& titleLine, const QDate& date, const data::Columns& columns) const {
    QStringList headers;
    for (const data::Column& column : columns)
        headers << QString::fromStdString(column.exportName());
    return titleLine + LineEnd + QStringLiteral("generated on ") + exportDateText(date) + LineEnd + LineEnd +
           LineEnd + headers.join(QLatin1Char('\t')) + LineEnd + LineEnd;
}

QString TabDelimited::row(const std::vector<Cell>& cells) const {
    QStringList fields;
    for (const Cell& cell : cells)
        fields << fieldText(cell.value);
    return fields.join(QLatin1Char('\t')) + LineEnd;
}

QString Csv::head(const QString&, const QDate&, const data::Columns& columns) const {
    QStringList headers;
    for (const data::Column& column : columns)
        headers << csvQuoted(QString::fromStdString(column.exportName()));
    return headers.join(QLatin1Char(',')) + LineEnd;
}

QString Csv::row(const std::vector<Cell>& cells) const {
    QStringList fields;
    for (const Cell& cell : cells)
        fields << csvField(cell.value);
    return fields.join(QLatin1Char(',')) + LineEnd;
}

bool writeTable(QIODevice& device, const TableFormat& format, data::RecordSet& rows,
                const data::Columns& columns, const QString& titleLine, const QDate& date) {
    QStringEncoder encoder(format.encoding());
    const auto write = [&](const QString& text) {
        const QByteArray bytes = encoder.encode(text);
        return device.write(bytes) == bytes.size();
    };

    if (!write(format.head(titleLine, date, columns)))
        return false;
    const std::vector<int> fields = data::columnFields(rows, columns);
    // An empty set has no last row: the move throws.
    rows.moveLast();
    rows.moveFirst();
    std::vector<Cell> cells;
    while (!rows.eof()) {
        cells.clear();
        for (std::size_t c = 0; c < columns.size(); ++c)
            cells.push_back({columns[c], rows.field(fields[c])});
        if (!write(format.row(cells)))
            return false;
        rows.moveNext();
    }
    return true;
}

} // namespace planner
