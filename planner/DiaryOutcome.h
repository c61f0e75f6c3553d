#pragma once

#include "data/Diary.h"

#include <QString>

namespace planner {

// Tells the user, with a beep and a box under title, that an item was not changed (verb:
// "removed", "changed") because another program removed or changed it meanwhile. Nothing
// for an item that was changed as asked.
void reportItemOutcome(data::diary::Outcome outcome, const QString& verb, const QString& title);

} // namespace planner
