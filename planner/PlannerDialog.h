#pragma once

#include "data/DataControl.h"
#include "ui/Window.h"

#include <array>
#include <string>

class QLabel;
class QPushButton;

// The meal planner's entry window: explains the planner, shows how many items the list
// holds, and leads to the item editor, to emptying the list and to the totals.
class PlannerDialog final : public ui::Window {
    Q_OBJECT
public:
    explicit PlannerDialog(QWidget* opener);

    // Re-reads the item count and sets the count label and the buttons that need items; again
    // whenever the item editor closes.
    void CountRecords();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void cmdButton_Click(int index);
    void cmdAddFood_Click();
    void recountWhenClosed(ui::Window* window);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 3> cmdButton{};
    data::DataControl m_itemCount; // the row count of the planner list
};
