#pragma once

#include "data/Diary.h"
#include "data/Recipes.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace data {
class Connection;
}

// A recipe made of ingredients: any foods, own foods and recipes among them, each an amount
// of one of its portions, added through Add Food; its weight after cooking and its number of
// servings. Saved as a food of the group "My Foods and Recipes", whose values per 100 g are
// its ingredients' totals over that weight.
class Recipe final : public ui::Window {
    Q_OBJECT
public:
    explicit Recipe(QWidget* opener);
    static QString title() { return tr("Recipe"); }

    // Starts from the open day's items: the whole day, or one meal picked in "From".
    void startFromDay(const std::vector<data::diary::Item>& items);
    // Edits the recipe of that code instead of making a new one.
    void editRecipe(std::int64_t code);

signals:
    void saved(qint64 code);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:

    void cboFrom_Click();
    void cmdAddIngredient_Click();
    void cmdRemoveIngredient_Click();
    void grdIngredients_Change(int row, int column);
    void cmdSave_Click();
    void showIngredients();
    void showWeight();
    // The recipe as typed; a text that is no number is a data::Error that says which.
    data::Recipe typedRecipe() const;

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblFrom = nullptr;
    QComboBox* cboFrom = nullptr;
    QLabel* lblIngredients = nullptr;
    QTableWidget* grdIngredients = nullptr;
    QPushButton* cmdAddIngredient = nullptr;
    QPushButton* cmdRemoveIngredient = nullptr;
    QLabel* lblWeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLabel* lblServings = nullptr;
    QLineEdit* txtServings = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    std::shared_ptr<data::Connection> m_connection;
    std::vector<data::Ingredient> m_ingredients;
    std::vector<data::diary::Item> m_dayItems;
    std::optional<std::int64_t> m_code;
    bool m_showing = false;
};
