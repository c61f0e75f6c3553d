/*
 * Turns numbers into text and back for the user. Formatting works with a point and swaps in the
 * locale's decimal separator last; parsing leaves the separator to QLocale.
 */
#include "ValueText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ui {

QString valueText(const data::Value& value) {
    if (value.type() != data::Value::Type::Real)
        return QString::fromStdString(value.toText());
    QString text = QString::fromStdString(data::generalNumberText(value.toDouble()));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString readableNumberText(double number) {
    // Zero and non-finite numbers have no usable logarithm to count digits from.
    if (!std::isfinite(number) || number == 0)
        return valueText(data::Value(number));
    // Digits before the point: 12.8 gives 2, so 1 decimal; 0.00864 gives -2, so 5; 1752 gives 4,
    // so none.
    const int whole = static_cast<int>(std::floor(std::log10(std::fabs(number)))) + 1;
    QString text = QString::number(number, 'f', std::clamp(3 - whole, 0, 15));
    // Without a point the zeros are whole digits: 1750 must not become 175.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -1e-20 rounds to zero at 15 decimals but keeps its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

std::optional<double> numberFromUser(const QString& text) {
    bool ok = false;
    const double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace ui
