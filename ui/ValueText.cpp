#include "ValueText.h"

#include <QLocale>

namespace ui {

QString valueText(const data::Value& value) {
    QString text = QString::fromStdString(value.toText());
    if (value.type() == data::Value::Type::Real)
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

} // namespace ui
