#pragma once

#include "data/DataControl.h"
#include "ui/Window.h"

#include <array>

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataCombo;
class DataList;
} // namespace ui

// Where the user picks a food group, a food of it, a portion of that food when it has
// any, and optionally nutrients, for the results window. The codes of the picks live in
// three hidden text boxes; the results query reads them from there.
class Reference final : public ui::Window {
    Q_OBJECT
public:
    explicit Reference(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Activate();
    void fpComboADO1_Pick();
    void fpComboADO2_Pick();
    void fpComboADO3_Pick();
    void cmdButton_Click(int index);
    void setButtonsEnabled(bool enabled);
    void setNutrientsEnabled(bool enabled);

    std::array<QLabel*, 3> ComboLabels{};
    std::array<QLabel*, 2> Labels{};
    ui::DataCombo* fpComboADO1 = nullptr;
    ui::DataCombo* fpComboADO2 = nullptr;
    ui::DataCombo* fpComboADO3 = nullptr;
    ui::DataList* fpListADO1 = nullptr;
    std::array<QPushButton*, 2> cmdButton{};
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    data::DataControl Adodc1;
    data::DataControl Adodc2;
    data::DataControl Adodc3;
    data::DataControl Adodc4;
};
