/*
 * Turns the outcome of changing or removing a diary item into a message for the user, or into
 * silence when it succeeded.
 */
#include "DiaryOutcome.h"

#include "ui/Dialogs.h"

#include <QCoreApplication>

namespace planner {

void reportItemOutcome(data::diary::Outcome outcome, const QString& verb, const QString& title) {
    if (outcome == data::diary::Outcome::Done)
        return;
    ui::beep();
    // Any outcome other than Done and Removed gets the second text, so a new enum value would be
    // reported as a changed item.
    ui::message(outcome == data::diary::Outcome::Removed
                    ? QCoreApplication::translate("planner::DiaryOutcome",
                                                  "The item was removed meanwhile, by another program.")
                    : QCoreApplication::translate(
                          "planner::DiaryOutcome",
                          "The item was changed meanwhile, by another program, and has not been %1. "
                          "The Diary now shows it as stored.")
                          .arg(verb),
                ui::Icon::Exclamation, title);
}

} // namespace planner
