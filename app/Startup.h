#pragma once

#include "data/DataControl.h"
#include "data/Settings.h"
#include "ui/Window.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The main window: names the program, leads to the reference, the planner and the About
// window, and runs the food-name search. The program ends when it closes.
class Startup final : public ui::Window {
    Q_OBJECT
public:
    explicit Startup(QWidget* opener = nullptr);

protected:
    void Form_Load() override;

private:
    void cmdButton_Click(int Index);
    void cmdClear_Click();
    void cmdAbout_Click();
    void mnuOpenDiary_Click();
    void mnuNewFood_Click();
    void mnuNewRecipe_Click();
    void mnuMyFoods_Click();

    QLabel* Title = nullptr;
    std::array<QPushButton*, 3> cmdButton{};
    std::array<QLabel*, 2> Labels{};
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdAbout = nullptr;
    QLineEdit* Text1 = nullptr;
    // Keeps the record set of the last search open until the next one (or until a
    // compaction closes it).
    data::DataControl datSearch{data::settings::SearchDatabase};
};
