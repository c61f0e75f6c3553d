/*
 * Works out the reference value for the energy row of the daily intake: a typed target, an
 * estimate from age, height, weight and activity, or a list of what is still missing. The inputs
 * live as settings in the database, where keepEnergyInput writes them one at a time and
 * keptEnergyInputs reads them back together. energyReference does the deciding without touching
 * the database, and dailyIntakeWithEnergy puts its result into the query. Inputs that are missing
 * or not numeric stay empty optionals all the way, so they end up in the prompt and not as zeros
 * in the equation.
 */
#include "EnergyRequirement.h"

#include "data/Connection.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>
#include <cmath>
#include <cstdint>

namespace planner {

namespace {

// The physical activity coefficients, sedentary to very active.
constexpr std::array<double, 4> MenActivity{1.00, 1.11, 1.25, 1.48};
// Indexed by the Activity value less one, like the men's, so the order must follow the enum.
constexpr std::array<double, 4> WomenActivity{1.00, 1.12, 1.27, 1.45};
// What pregnancy (by trimester) and lactation (by half-year after birth) add to a woman's
// requirement: the energy deposited, and the milk's energy less what the body gives up.
constexpr std::array<double, 3> PregnancyExtra{0, 340, 452};
// Indexed by stage less one. The lengths, 3 above and 2 here, must agree with the stage limits in
// energyReference.
constexpr std::array<double, 2> LactationExtra{330, 400};

std::optional<double> numberOf(const data::Value& value) {
    if (!value.isNumber())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

// For a man of 30 years, 180 cm and 80 kg who is LowActive, the level is 1 and the coefficient
// 1.11: 662 - 285.9 + 1.11 x (1272.8 + 971.28) gives about 2867 kcal. An activity outside 1 to 4
// makes at() throw std::out_of_range.
double estimatedEnergyRequirement(Sex sex, double ageYears, double heightCm, double weightKg,
                                  Activity activity) {
    const std::size_t level = static_cast<std::size_t>(activity) - 1;
    const double metres = heightCm / 100;
    if (sex == Sex::Male)
        return 662 - 9.53 * ageYears + MenActivity.at(level) * (15.91 * weightKg + 539.6 * metres);
    return 354 - 6.91 * ageYears + WomenActivity.at(level) * (9.36 * weightKg + 726 * metres);
}

// A null, a text or a code outside the listed groups counts as Female.
LifeStageKind lifeStageKind(const data::Value& lifeStage) {
    // The codes of the groups in data/reference-intakes.sql: women 1 to 4, men 5 to 8,
    // pregnancy 9 and 10, lactation 11 and 12.
    const std::int64_t code = lifeStage.isNumber() ? static_cast<std::int64_t>(lifeStage.toDouble()) : 0;
    if (code >= 5 && code <= 8)
        return LifeStageKind::Male;
    if (code == 9 || code == 10)
        return LifeStageKind::Pregnancy;
    if (code == 11 || code == 12)
        return LifeStageKind::Lactation;
    return LifeStageKind::Female;
}

// Joins all but the last need with commas and sets the last one off with "and". Three needs read
// "enter age, height and weight, or a target", and a single one reads "enter age, or a target".
QString EnergyReference::prompt() const {
    if (needs.isEmpty())
        return {};
    QString list = needs.mid(0, needs.size() - 1).join(QStringLiteral(", "));
    if (needs.size() > 1)
        list += QStringLiteral(" and ");
    list += needs.back();
    return QStringLiteral("enter ") + list + QStringLiteral(", or a target");
}

EnergyReference energyReference(const EnergyInputs& inputs, LifeStageKind person) {
    EnergyReference reference;
    // A target wins before anything else is looked at, so it needs none of the other inputs.
    if (inputs.target) {
        reference.kcal = inputs.target;
        reference.kind = QStringLiteral("Target");
        return reference;
    }
    const bool staged = person == LifeStageKind::Pregnancy || person == LifeStageKind::Lactation;
    const int stages = person == LifeStageKind::Pregnancy ? 3 : 2;
    // A stage left over from another life stage can be out of range: 3 is valid in pregnancy but
    // counts as missing in lactation. This also keeps the table lookups below within bounds.
    const bool stageKnown = inputs.stage && *inputs.stage >= 1 && *inputs.stage <= stages;
    if (!inputs.age)
        reference.needs << QString::fromLatin1(QT_TRANSLATE_NOOP("planner::EnergyRequirement", "age"));
    if (!inputs.height)
        reference.needs << QString::fromLatin1(QT_TRANSLATE_NOOP("planner::EnergyRequirement", "height"));
    if (!inputs.weight)
        reference.needs << QString::fromLatin1(QT_TRANSLATE_NOOP("planner::EnergyRequirement", "weight"));
    if (!inputs.activity)
        reference.needs << QString::fromLatin1(QT_TRANSLATE_NOOP("planner::EnergyRequirement", "activity"));
    if (staged && !stageKnown)
        reference.needs << QString::fromLatin1(QT_TRANSLATE_NOOP("planner::EnergyRequirement", "stage"));
    // Every optional read below has been found present by this point, the stage included where the
    // person has one.
    if (!reference.needs.isEmpty())
        return reference;
    const Sex sex = person == LifeStageKind::Male ? Sex::Male : Sex::Female;
    double kcal =
        estimatedEnergyRequirement(sex, *inputs.age, *inputs.height, *inputs.weight, *inputs.activity);
    // The second trimester, stage 2, reads index 1 and adds 340 kcal.
    if (person == LifeStageKind::Pregnancy)
        kcal += PregnancyExtra.at(static_cast<std::size_t>(*inputs.stage) - 1);
    else if (person == LifeStageKind::Lactation)
        kcal += LactationExtra.at(static_cast<std::size_t>(*inputs.stage) - 1);
    reference.kcal = kcal;
    reference.kind = QStringLiteral("EER");
    return reference;
}

EnergyInputs keptEnergyInputs(data::Connection& connection) {
    EnergyInputs inputs;
    data::Statement rows = data::prepare(connection, data::queries::energyInputs());
    while (rows.step()) {
        const std::string name = rows.column(0).toText();
        const std::optional<double> value = numberOf(rows.column(1));
        // A setting that is not a number is treated as not entered.
        if (!value)
            continue;
        // Takes the word after the last space of the setting's name. Without a space rfind gives
        // npos, and adding 1 wraps to 0, so the whole name is used. Unknown words are ignored. An
        // activity outside 1 to 4 is dropped here, while a stage is judged later, when the life
        // stage is known.
        const std::string input = name.substr(name.rfind(' ') + 1);
        if (input == "age")
            inputs.age = value;
        else if (input == "height")
            inputs.height = value;
        else if (input == "weight")
            inputs.weight = value;
        else if (input == "activity" && *value >= 1 && *value <= 4)
            inputs.activity = static_cast<Activity>(static_cast<int>(*value));
        else if (input == "stage")
            inputs.stage = static_cast<int>(*value);
        else if (input == "target")
            inputs.target = value;
    }
    return inputs;
}

void keepEnergyInput(data::Connection& connection, const std::string& input, std::optional<double> value) {
    // Stays null when value is empty, which is how an input is forgotten. The limit of 1e15 keeps
    // the conversion to a 64-bit integer exact: 70.0 is stored as the integer 70, 70.5 as a
    // double.
    data::Value kept;
    // Whole numbers are kept as such, so the settings read as typed in the database too.
    if (value && *value == std::trunc(*value) && std::fabs(*value) < 1e15)
        kept = data::Value(static_cast<std::int64_t>(*value));
    else if (value)
        kept = data::Value(*value);
    data::prepare(connection, data::queries::keepEnergyInput(input, kept)).step();
}

EnergyReference keptEnergyReference(data::Connection& connection, const data::Value& lifeStage) {
    return energyReference(keptEnergyInputs(connection), lifeStageKind(lifeStage));
}

data::Query dailyIntakeWithEnergy(data::Connection& connection, const data::Value& lifeStage,
                                  EnergyRowFor place) {
    const EnergyReference reference = keptEnergyReference(connection, lifeStage);
    if (reference.kcal)
        return data::queries::dailyIntake(lifeStage, *reference.kcal, reference.kind.toStdString());
    // Without a reference both queries get null values, and they differ in where the hint goes:
    // here in place of the reference's kind, below in the row's name.
    if (place == EnergyRowFor::Window)
        return data::queries::dailyIntake(
            lifeStage, data::Value(), data::Value(), "Energy",
            QCoreApplication::translate("planner::EnergyRequirement", "enter above").toStdString());
    return data::queries::dailyIntake(lifeStage, data::Value(), data::Value(),
                                      "Energy: " + reference.prompt().toStdString());
}

} // namespace planner
