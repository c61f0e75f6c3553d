/*
 * Words the averaged range for window headings and the day report, and narrows a query to it.
 * countDays builds the range by asking the diary which days hold items; heading and note then
 * speak from that stored count. Dates leave here in two forms: ISO text for queries and the
 * locale's long form for people.
 */
#include "DayRange.h"

#include "data/Diary.h"
#include "ui/Layout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

namespace planner {

namespace {

QString isoText(const QDate& day) {
    return day.toString(Qt::ISODate);
}

// Drops the weekday with its comma or dot and the spaces after it, so "dddd, d MMMM yyyy" becomes
// "d MMMM yyyy". Trimming covers a weekday at the end.
QString longFormatWithoutWeekday() {
    QString format = QLocale().dateFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    return format.trimmed();
}

} // namespace

data::queries::DayRange DayRange::days() const {
    return {isoText(first).toStdString(), isoText(last).toStdString()};
}

QString DayRange::heading() const {
    const QString days = rangeText(first, last);
    return daysWithItems == 1
               ? QCoreApplication::translate("planner::DayRange", "Average of 1 day, %1").arg(days)
               : QCoreApplication::translate("planner::DayRange", "Average of %1 days, %2")
                     .arg(daysWithItems)
                     .arg(days);
}

QString DayRange::note() const {
    const int without = daysWithoutItems();
    if (without == 0)
        return {};
    return without == 1
               ? QCoreApplication::translate("planner::DayRange", "1 day without items is not counted.")
               : QCoreApplication::translate("planner::DayRange", "%1 days without items are not counted.")
                     .arg(without);
}

// The count is taken once, here; the range does not follow items added or removed later.
DayRange countDays(data::Connection& connection, const QDate& first, const QDate& last) {
    const auto days =
        data::diary::daysWithItems(connection, isoText(first).toStdString(), isoText(last).toStdString());
    return {first, last, static_cast<int>(days.size())};
}

QString dateText(const QDate& day) {
    return QLocale().toString(day, longFormatWithoutWeekday());
}

QString rangeText(const QDate& first, const QDate& last) {
    if (first == last)
        return dateText(first);
    QString format = longFormatWithoutWeekday();
    // The day as the long form writes it ("14", "14."), to be written once as "14-16" in the
    // last day's text where both days share their month.
    const QRegularExpressionMatch day =
        QRegularExpression(QStringLiteral("(?<!d)d{1,2}(?!d)\\.?")).match(format);
    // Without a lone day field in the format there is nothing to merge, so both dates are written
    // in full.
    if (first.year() != last.year() || first.month() != last.month() || !day.hasMatch())
        return dateText(first) + QStringLiteral(" - ") + dateText(last);
    // The marker stands in quotes, so the locale copies it unchanged while it writes the month and
    // year; only then do both days take its place. For 14 to 16 December, "d MMMM yyyy" first
    // gives the marker and " December 2026", then "14-16 December 2026".
    const QChar marker(0x1);
    format.replace(day.capturedStart(), day.capturedLength(), QLatin1Char('\'') + marker + QLatin1Char('\''));
    const QString days = QLocale().toString(first, day.captured()) + QLatin1Char('-') +
                         QLocale().toString(last, day.captured());
    return QLocale().toString(last, format).replace(marker, days);
}

void showRangeHeading(QLabel* heading, const DayRange& range) {
    // Two lines in the room of the window's one-line heading.
    heading->setFont(ui::uiFont(8.25, true));
    heading->setWordWrap(true);
    const QString note = range.note();
    heading->setText(note.isEmpty() ? range.heading() : range.heading() + QLatin1Char('\n') + note);
}

data::Query overRange(data::Query query, const std::optional<DayRange>& range) {
    return data::queries::overRange(std::move(query), range ? std::optional(range->days()) : std::nullopt);
}

} // namespace planner
