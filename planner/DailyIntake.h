#pragma once

#include "data/Connection.h"
#include "data/DataControl.h"
#include "ui/Window.h"

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace ui {
class DataCombo;
class DataGrid;
} // namespace ui

// The planner's totals set against the daily reference intakes of a person (a life-stage
// group): per nutrient the total, the reference intake, the total as a share of it, drawn
// as a bar, and the tolerable upper intake level, with the rows above it marked. The person
// picked is kept in the database and shown again the next time.
class DailyIntake final : public ui::Window {
    Q_OBJECT
public:
    // Reads through the opener's connection where it gives one, as a window that shows
    // more of the same data need not open and read the database's layout again.
    explicit DailyIntake(QWidget* opener, std::shared_ptr<data::Connection> connection = {});

    // The rows for the life-stage group ?1: nutrient, total in the unit of the reference
    // tables, that unit, reference intake, its kind (RDA or AI), percentage, UL, and
    // "yes" where the total is above the UL.
    static const std::string IntakeQuery;
    // The nutrients of the plan that were converted to the tables' units or could not be
    // compared: nutrient, its unit, the factor (empty when there is none) and the tables' unit.
    static const std::string NoteQuery;
    // The name in table Setting under which the person is kept.
    static const char* const PersonSetting;
    // The life-stage groups, with Kept = 1 for the one kept from the last time.
    static const std::string PersonQuery;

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

    QLabel* m_Title = nullptr;
    QLabel* m_lblPerson = nullptr;
    ui::DataCombo* m_cboPerson = nullptr;
    QPushButton* m_cmdExport = nullptr;
    ui::DataGrid* m_DataGrid1 = nullptr;
    QLabel* m_lblNote = nullptr;
    data::DataControl m_Adodc1;
    std::optional<data::Connection> m_settings; // opened at the first pick, to keep it
};
