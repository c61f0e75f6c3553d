#include "ValueText.h"

#include <QLocale>

#include <cmath>

namespace ui {

QString valueText(const data::Value& value) {
    if (value.type() != data::Value::Type::Real)
        return QString::fromStdString(value.toText());
    QString text = QString::fromStdString(data::generalNumberText(value.toDouble()));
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
