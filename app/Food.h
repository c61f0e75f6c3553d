#pragma once

#include "data/OwnFoods.h"
#include "ui/Window.h"

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// A food of the user's own, typed from its label: its name, its values per 100 g or per
// serving of a typed weight, and its portions. Saved into the group "My Foods and Recipes",
// where every window finds it like any other food.
class Food final : public ui::Window {
    Q_OBJECT
public:
    explicit Food(QWidget* opener);

    // Shows the own food of that code, which Save then changes instead of adding a new one.
    void editFood(std::int64_t code);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void optPer_Click();
    void cmdAddPortion_Click();
    void cmdRemovePortion_Click();
    void cmdSave_Click();
    // The food as typed, values per 100 g; a text that is no number is a data::Error that
    // names its nutrient or portion.
    data::OwnFood typedFood() const;

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QRadioButton* optPer100g = nullptr;
    QRadioButton* optPerServing = nullptr;
    QLineEdit* txtServing = nullptr;
    QLabel* lblServingUnit = nullptr;
    QLabel* lblValues = nullptr;
    QTableWidget* grdValues = nullptr;
    QLabel* lblPortions = nullptr;
    QTableWidget* grdPortions = nullptr;
    QPushButton* cmdAddPortion = nullptr;
    QPushButton* cmdRemovePortion = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::vector<data::NutrientUnit> m_nutrients;
    std::optional<std::int64_t> m_code;
};
