// The estimated energy requirement against hand computations of the adults' equations, the
// additions of pregnancy and lactation, the typed target, and what the row asks for while an
// input is missing.
#include "planner/EnergyRequirement.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using planner::Activity;
using planner::EnergyInputs;
using planner::LifeStageKind;

// A man of 30, 180 cm, 75 kg, active: 662 - 9.53 x 30 + 1.25 x (15.91 x 75 + 539.6 x 1.8)
// = 662 - 285.9 + 1.25 x (1193.25 + 971.28) = 3081.7625 kcal.
const EnergyInputs Man{30, 180, 75, Activity::Active, std::nullopt, std::nullopt};
// A woman of 40, 165 cm, 60 kg, low active: 354 - 6.91 x 40 + 1.12 x (9.36 x 60 + 726 x
// 1.65) = 354 - 276.4 + 1.12 x (561.6 + 1197.9) = 2048.24 kcal.
const EnergyInputs Woman{40, 165, 60, Activity::LowActive, std::nullopt, std::nullopt};

EnergyInputs withStage(EnergyInputs inputs, int stage) {
    inputs.stage = stage;
    return inputs;
}

TEST(EnergyRequirement, TheAdultsEquationsGiveTheHandComputedKcal) {
    EXPECT_NEAR(planner::estimatedEnergyRequirement(planner::Sex::Male, 30, 180, 75, Activity::Active),
                3081.7625, 1e-9);
    EXPECT_NEAR(planner::estimatedEnergyRequirement(planner::Sex::Female, 40, 165, 60, Activity::LowActive),
                2048.24, 1e-9);
    // Sedentary and very active, the ends of the scale: 354 - 138.2 + 1 x (561.6 + 1197.9)
    // and 662 - 190.6 + 1.48 x (1193.25 + 971.28).
    EXPECT_NEAR(planner::estimatedEnergyRequirement(planner::Sex::Female, 20, 165, 60, Activity::Sedentary),
                1975.3, 1e-9);
    EXPECT_NEAR(planner::estimatedEnergyRequirement(planner::Sex::Male, 20, 180, 75, Activity::VeryActive),
                3674.9044, 1e-9);
}

TEST(EnergyRequirement, TheReferenceFollowsThePersonAndATypedTargetComesFirst) {
    struct Case {
        const char* what;
        EnergyInputs inputs;
        LifeStageKind person;
        std::optional<double> kcal;
        const char* kind;
    };
    EnergyInputs target = Woman;
    target.target = 1800;
    const Case cases[] = {
        {"man", Man, LifeStageKind::Male, 3081.7625, "EER"},
        {"woman", Woman, LifeStageKind::Female, 2048.24, "EER"},
        // The woman's requirement and the energy of the second trimester, and of lactation
        // 7 to 12 months after birth.
        {"pregnancy", withStage(Woman, 2), LifeStageKind::Pregnancy, 2048.24 + 340, "EER"},
        {"first trimester", withStage(Woman, 1), LifeStageKind::Pregnancy, 2048.24, "EER"},
        {"lactation", withStage(Woman, 2), LifeStageKind::Lactation, 2048.24 + 400, "EER"},
        {"target", target, LifeStageKind::Male, 1800, "Target"},
    };
    for (const Case& c : cases) {
        const planner::EnergyReference reference = planner::energyReference(c.inputs, c.person);
        ASSERT_TRUE(reference.kcal) << c.what;
        EXPECT_NEAR(*reference.kcal, *c.kcal, 1e-9) << c.what;
        EXPECT_EQ(reference.kind, QString::fromLatin1(c.kind)) << c.what;
        EXPECT_TRUE(reference.prompt().isEmpty()) << c.what;
    }
}

TEST(EnergyRequirement, AMissingInputIsNamedInThePrompt) {
    struct Case {
        EnergyInputs inputs;
        LifeStageKind person;
        const char* prompt;
    };
    EnergyInputs some = Man;
    some.height.reset();
    some.activity.reset();
    const Case cases[] = {
        {{}, LifeStageKind::Female, "enter age, height, weight and activity, or a target"},
        {some, LifeStageKind::Male, "enter height and activity, or a target"},
        // In pregnancy the trimester, and one of lactation's two half-years, not a third.
        {Woman, LifeStageKind::Pregnancy, "enter stage, or a target"},
        {withStage(Woman, 3), LifeStageKind::Lactation, "enter stage, or a target"},
    };
    for (const Case& c : cases) {
        const planner::EnergyReference reference = planner::energyReference(c.inputs, c.person);
        EXPECT_FALSE(reference.kcal) << c.prompt;
        EXPECT_EQ(reference.prompt(), QString::fromLatin1(c.prompt));
    }
}

TEST(EnergyRequirement, TheLifeStageGroupsOfTheTablesAreWomenMenPregnancyAndLactation) {
    const std::pair<int, LifeStageKind> cases[] = {
        {1, LifeStageKind::Female},     {4, LifeStageKind::Female},     {5, LifeStageKind::Male},
        {8, LifeStageKind::Male},       {9, LifeStageKind::Pregnancy},  {10, LifeStageKind::Pregnancy},
        {11, LifeStageKind::Lactation}, {12, LifeStageKind::Lactation},
    };
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(planner::lifeStageKind(data::Value(code)), kind) << code;
}

} // namespace
