/*
 * Turns typed amounts into a number and a portion name, and turns weights back into text. Reading
 * follows the user's locale, and a refusal comes back as a message in the result instead of an
 * exception. Factors here count hundreds of grams, so 2.44 stands for 244 g.
 */
#include "PortionAmount.h"

#include "ui/ValueText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace planner {

QString negativeAmount() {
    return QCoreApplication::translate("planner::PortionAmount", "The amount must not be negative.");
}

TypedAmount readAmount(const QString& text) {
    TypedAmount typed;
    const QString whole = text.trimmed();
    // The number ends where the first letter begins.
    qsizetype letter = 0;
    // "1,5 cup" splits into "1,5" and "cup", "118g" into "118" and "g". Text that starts with a
    // letter leaves the number empty and is refused below.
    while (letter < whole.size() && !whole[letter].isLetter())
        ++letter;
    const QString number = whole.left(letter).trimmed();
    // Lower case and single spaces matter to portionNamed, which lowers the measure but not the
    // typed text. The portion is set even when the amount is then refused.
    typed.portion = whole.mid(letter).simplified().toLower();
    if (whole.isEmpty()) {
        typed.problem = QCoreApplication::translate("planner::PortionAmount", "Please type an amount.");
        return typed;
    }
    const std::optional<double> value = number.isEmpty() ? std::nullopt : ui::numberFromUser(number);
    if (!value) {
        typed.problem =
            QCoreApplication::translate("planner::PortionAmount", "The amount \"%1\" is not a number.")
                .arg(whole);
        return typed;
    }
    if (*value < 0) {
        typed.problem = negativeAmount();
        return typed;
    }
    typed.amount = *value;
    return typed;
}

bool portionNamed(const QString& measure, const QString& typed) {
    // Strips figures, points, slashes and spaces at the start, so "1/2 cup" is compared as "cup".
    // An empty typed text matches too, since it begins any name.
    static const QRegularExpression leadingNumber(QStringLiteral("^[0-9./ ]*"));
    return QString(measure).remove(leadingNumber).toLower().startsWith(typed);
}

QString gramsText(double grams) {
    const QLocale locale;
    // 74.46 gives 74.5 and keeps its decimal; 74.04 gives 74 and 99.96 gives 100, both written
    // without one.
    const double tenths = std::round(grams * 10) / 10;
    if (std::abs(tenths) >= 100 || tenths == std::round(tenths))
        return locale.toString(std::round(grams), 'f', 0);
    return locale.toString(tenths, 'f', 1);
}

QString portionWeight(double factor) {
    return gramsText(100 * factor) + QStringLiteral(" g");
}

QString portionWithWeight(const QString& measure, double factor) {
    // The data names its weights with '.' whatever the locale ("1 g", "100 g", "28.35 g").
    static const QRegularExpression byWeight(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)?)\\s*g\\s*$"));
    if (const QRegularExpressionMatch match = byWeight.match(measure); match.hasMatch()) {
        const double named = match.captured(1).toDouble();
        // The tolerance is relative because 100 * factor may miss the named weight by a rounding
        // error. A name that disagrees with its factor still gets the weight: "100 g" with 0.5
        // becomes "100 g (50 g)".
        if (std::abs(named - 100 * factor) <= 1e-9 * named)
            return measure;
    }
    return measure + QStringLiteral(" (") + portionWeight(factor) + QLatin1Char(')');
}

} // namespace planner
