#pragma once

#include "data/Queries.h"
#include "data/Value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace planner {

// The physical activity levels of the estimated energy requirement (EER) equations.
enum class Activity { Sedentary = 1, LowActive = 2, Active = 3, VeryActive = 4 };
enum class Sex { Female, Male };

// The estimated energy requirement in kcal per day of an adult (19 years and over) of the
// Dietary Reference Intakes (2005): for men 662 - 9.53 x age + PA x (15.91 x weight in kg
// + 539.6 x height in m), PA 1.00, 1.11, 1.25, 1.48; for women 354 - 6.91 x age + PA x
// (9.36 x weight + 726 x height), PA 1.00, 1.12, 1.27, 1.45, from sedentary to very active.
double estimatedEnergyRequirement(Sex sex, double ageYears, double heightCm, double weightKg,
                                  Activity activity);

// What the requirement is reckoned from, as the user entered it in Daily Intake.
struct EnergyInputs {
    std::optional<double> age;    // years
    std::optional<double> height; // cm
    std::optional<double> weight; // kg
    std::optional<Activity> activity;
    // In pregnancy the trimester (1 to 3), in lactation the half-year after birth (1 or 2).
    std::optional<int> stage;
    std::optional<double> target; // kcal, typed in place of the requirement
};

// The kind of person a life-stage group of the reference tables is.
enum class LifeStageKind { Female, Male, Pregnancy, Lactation };
LifeStageKind lifeStageKind(const data::Value& lifeStage);

// The energy row's reference for the person: the typed target where there is one, otherwise
// the EER (in pregnancy the woman's plus 0, 340 or 452 kcal by trimester, in lactation plus
// 330 or 400 kcal by half-year), or nothing while an input is missing.
struct EnergyReference {
    std::optional<double> kcal;
    QString kind;      // "Target" or "EER"
    QStringList needs; // the inputs still to enter, for the row to say
    // What to enter while there is no reference: "enter age, height, weight and activity,
    // or a target".
    QString prompt() const;
};
EnergyReference energyReference(const EnergyInputs& inputs, LifeStageKind person);

// The inputs kept in the database, and keeping one (an empty value forgets it). Throw a
// data::Error when the settings cannot be read or written.
EnergyInputs keptEnergyInputs(data::Connection& connection);
void keepEnergyInput(data::Connection& connection, const std::string& input, std::optional<double> value);

// The daily intake query of the person with the energy row that the kept inputs give. In
// the window the inputs stand above the grid, and the row's reference says to enter them there;
// elsewhere (the report) the row's name says what to enter.
enum class EnergyRowFor { Window, Report };
EnergyReference keptEnergyReference(data::Connection& connection, const data::Value& lifeStage);
data::Query dailyIntakeWithEnergy(data::Connection& connection, const data::Value& lifeStage,
                                  EnergyRowFor place);

} // namespace planner
