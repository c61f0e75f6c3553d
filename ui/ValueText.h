#pragma once

#include "data/Value.h"

#include <QString>

#include <optional>

namespace ui {

// A value as the user sees it: text as stored, numbers in the general number form (up to
// 15 significant digits, no trailing zeros, no grouping) with the decimal separator of the
// user's locale, null as nothing.
QString valueText(const data::Value& value);

// A number to be read at a glance, for the windows that show totals to a person rather than
// the data's own figures: three significant digits, or as many whole digits as it has, with
// no trailing zeros, in the user's locale ("12.8", "0.00864", "1752").
QString readableNumberText(double number);

// A number the user typed, in the form of the user's locale ("2,5" in German, "2.5" in
// English); nothing when the text is not a finite number a double can hold.
std::optional<double> numberFromUser(const QString& text);

} // namespace ui
