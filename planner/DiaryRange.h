#pragma once

#include "DayRange.h"

#include "ui/Window.h"

class QDateEdit;
class QPushButton;

// Asks for the first and last day of a range whose average per day the totals window is to
// show; says so, and stays open, when no day of it holds items.
class DiaryRange final : public ui::Window {
    Q_OBJECT
public:
    DiaryRange(QWidget* opener, QDate last);

signals:
    void chosen(const planner::DayRange& range);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    static QString title() { return tr("Range"); }

    void cmdOK_Click();

    QDateEdit* dtpFirst = nullptr;
    QDateEdit* dtpLast = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
