#pragma once

#include "DayRange.h"

#include "data/DataControl.h"
#include "ui/Window.h"

#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace planner {
class EnergySplitView;
}

namespace ui {
class DataCombo;
class DataGrid;
} // namespace ui

// The planner's totals set against the daily reference intakes of a person (a life-stage
// group): per nutrient the total, the reference intake, the total as a share of it, drawn
// as a bar, and the tolerable upper intake level, with the rows above it marked; under them
// the shares of the energy from protein, fat, carbohydrate and alcohol. The person
// picked is kept in the database and shown again the next time. Over a range of days, the
// same for their average per day.
class DailyIntake final : public ui::Window {
    Q_OBJECT
public:
    explicit DailyIntake(QWidget* opener, std::optional<planner::DayRange> range = {});

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void cboPerson_Click();
    void cmdExport_Click();

    data::Value CurrentPerson() const;
    void ShowPerson(const data::Value& person);
    void StorePerson(const data::Value& person);
    static QString NoteText(const data::RecordSet& rows);

    QLabel* Title = nullptr;
    QLabel* lblPerson = nullptr;
    ui::DataCombo* cboPerson = nullptr;
    QPushButton* cmdExport = nullptr;
    ui::DataGrid* DataGrid1 = nullptr;
    QLabel* lblSplit = nullptr;
    planner::EnergySplitView* splitView = nullptr;
    QLabel* lblNote = nullptr;
    data::DataControl Adodc1;
    std::optional<planner::DayRange> m_range;
};
