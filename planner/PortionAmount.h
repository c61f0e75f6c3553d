#pragma once

#include <QString>

#include <optional>

namespace planner {

// What a person typed as the amount of a planner item: a number of portions in the form of
// their locale ("1,5" in German), or a weight in grams ("118 g", "118g"), which is an amount
// of the portion "1 g". Without a number, or with a negative one, problem says why in the
// words of the box that refuses it; amount is then empty.
struct TypedAmount {
    std::optional<double> amount;
    bool grams = false;
    QString problem;
};
TypedAmount readAmount(const QString& text);

// The refusal of a negative amount: a planner item cannot take away from the totals.
inline const QString NegativeAmount = QStringLiteral("The amount must not be negative.");

// A weight in grams as people read it, in their locale: whole grams, or tenths below 100 g
// where they count ("244", "74,5").
QString gramsText(double grams);
// A portion with its weight: "1 cup (244 g)"; a portion named by its weight ("100 g") as it is.
QString portionWithWeight(const QString& measure, double factor);
// The weight of one portion: "244 g".
QString portionWeight(double factor);

} // namespace planner
