#pragma once

#include "DayRange.h"
#include "EnergyRequirement.h"

#include "data/DataControl.h"
#include "ui/Window.h"

#include <QStringList>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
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
// the shares of the energy from protein, fat, carbohydrate and alcohol. The first row sets
// the day's energy against the person's estimated energy requirement, reckoned from the
// age, height, weight and activity entered here, or against a typed target. The person
// picked and those inputs are kept in the database and shown again the next time. Over a
// range of days, the same for their average per day.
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
    void cboActivity_Click();
    void cboStage_Click();
    // Keeps what field holds as the input, where it is empty or a number from least to most;
    // otherwise says refusal and shows the kept value again.
    void txtEnergy_Change(QLineEdit* field, const std::string& input, double least, double most,
                          const QString& refusal);
    void cmdByDay_Click();

    data::Value CurrentPerson() const;
    void ShowPerson(const data::Value& person);
    void StorePerson(const data::Value& person);
    void KeepEnergyInput(const std::string& input, std::optional<double> value);
    void ShowEnergyInputs();
    void ShowStages(const data::Value& person);
    static QString NoteText(const data::RecordSet& rows);
    // What the energy row still needs, as the window asks for it.
    static QString EnergyPrompt(const QStringList& needs);

    QLabel* Title = nullptr;
    QLabel* lblPerson = nullptr;
    ui::DataCombo* cboPerson = nullptr;
    QPushButton* cmdExport = nullptr;
    QLabel* lblStage = nullptr;
    QComboBox* cboStage = nullptr;
    QLabel* lblAge = nullptr;
    QLineEdit* txtAge = nullptr;
    QLabel* lblHeight = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLabel* lblWeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLabel* lblActivity = nullptr;
    QComboBox* cboActivity = nullptr;
    QLabel* lblTarget = nullptr;
    QLineEdit* txtTarget = nullptr;
    QLabel* lblEnergy = nullptr; // what the energy row still needs
    QPushButton* cmdByDay = nullptr; // over a range only
    ui::DataGrid* DataGrid1 = nullptr;
    QLabel* lblSplit = nullptr;
    planner::EnergySplitView* splitView = nullptr;
    QLabel* lblNote = nullptr;
    data::DataControl Adodc1;
    std::optional<planner::DayRange> m_range;
    planner::EnergyInputs m_inputs; // as kept in the database
};
