#pragma once

#include "data/Value.h"

#include <QString>

#include <optional>

namespace ui {

// A value as the user sees it: text as stored, numbers in the general number form (up to
// 15 significant digits, no trailing zeros, no grouping) with the decimal separator of the
// user's locale, null as nothing.
QString valueText(const data::Value& value);

// A number the user typed, in the form of the user's locale ("2,5" in German, "2.5" in
// English); nothing when the text is not a finite number a double can hold.
std::optional<double> numberFromUser(const QString& text);

} // namespace ui
