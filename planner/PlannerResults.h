#pragma once

#include "DayRange.h"

#include "data/DataControl.h"
#include "ui/Window.h"

#include <optional>

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
}

// The nutrient totals of the whole planner list, computed once when the window opens,
// their export to a file, and the printed day report; or, over a range of days, their
// average per day.
class PlannerResults final : public ui::Window {
    Q_OBJECT
public:
    explicit PlannerResults(QWidget* opener, std::optional<planner::DayRange> range = {});

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void cmdExport_Click();
    void cmdIntake_Click();
    void cmdPrint_Click();
    void mnuSaveRecipe_Click();

    QLabel* Title = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdIntake = nullptr;
    QPushButton* cmdPrint = nullptr;
    ui::DataGrid* DataGrid1 = nullptr;
    data::DataControl Adodc1;
    std::optional<planner::DayRange> m_range;
};
