#pragma once

#include <QString>

#include <optional>

namespace planner {

// What a person typed as the amount of a planner item: a number of portions in the form of
// their locale ("1,5" in German), optionally followed by the portion it counts ("1,5 cup",
// "2 medium"); "118 g" or "118g" is a weight in grams, an amount of the portion "1 g".
// Without a number, or with a negative one, problem says why in the words of the box that
// refuses it; amount is then empty.
struct TypedAmount {
    std::optional<double> amount;
    QString portion; // the text after the number, in lower case; empty when none was typed
    bool grams() const { return portion == QLatin1String("g"); }
    QString problem;
};
TypedAmount readAmount(const QString& text);

// The refusal of a negative amount: a planner item cannot take away from the totals.
QString negativeAmount();

// Whether a portion's name is what a person typed after the number: its words after its own
// number begin so ("cup" is "1 cup", "0.5 cup, chopped" and "1 cup, sliced").
bool portionNamed(const QString& measure, const QString& typed);

// A weight in grams as people read it, in their locale: whole grams, or tenths below 100 g
// where they count ("244", "74,5").
QString gramsText(double grams);
// A portion with its weight: "1 cup (244 g)"; a portion named by its weight ("100 g") as it is.
QString portionWithWeight(const QString& measure, double factor);
// The weight of one portion: "244 g".
QString portionWeight(double factor);

} // namespace planner
