#pragma once

#include "data/Value.h"

#include <QString>

namespace ui {

// A value as the user sees it: text as stored, numbers in the general number form with
// the decimal separator of the user's locale, null as nothing.
QString valueText(const data::Value& value);

} // namespace ui
