#pragma once

#include "data/DataControl.h"
#include "ui/Window.h"

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
}

// The nutrient totals of the whole planner list, computed once when the window opens,
// and their export to a tab-delimited text file.
class PlannerResults final : public ui::Window {
    Q_OBJECT
public:
    explicit PlannerResults(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void cmdExport_Click();
    void cmdIntake_Click();

    QLabel* m_Title = nullptr;
    QPushButton* m_cmdExport = nullptr;
    QPushButton* m_cmdIntake = nullptr;
    ui::DataGrid* m_DataGrid1 = nullptr;
    data::DataControl m_Adodc1;
};
