#pragma once

#include "data/Diary.h"
#include "ui/Window.h"

#include <QDate>

#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace data {
class Connection;
}

namespace planner {
class EnergySplitView;
}

// The diary: one day's items at a time, grouped by meal with their subtotals, the day's
// energy and nutrients under them, and the way to other days. The day shown is the open
// day, whose list every planner window shows; moving to another day opens that one.
class Diary final : public ui::Window {
    Q_OBJECT
public:
    explicit Diary(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString title() { return tr("Diary"); }

    void ShowDay();
    void FitColumns();
    void MarkDaysWithItems(int year, int month);
    void GoToDay(const QDate& day);
    void grdItems_SelectionChanged();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdResults_Click();
    void cmdIntake_Click();
    void cmdUndo_Click();
    void cmdCopy_Click();
    void cmdRange_Click();
    void cmdSaveRecipe_Click();
    // The item of the selected row; none for a meal's subtotal row.
    const data::diary::Item* SelectedItem() const;
    data::diary::Meal SelectedMeal() const;

    QPushButton* cmdPreviousDay = nullptr;
    QDateEdit* dtpDay = nullptr;
    QPushButton* cmdNextDay = nullptr;
    QPushButton* cmdToday = nullptr;
    QTableWidget* grdItems = nullptr;
    QLabel* lblTotals = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdResults = nullptr;
    QPushButton* cmdIntake = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdRange = nullptr;
    QPushButton* cmdPrint = nullptr;
    planner::EnergySplitView* splitView = nullptr;
    QPushButton* cmdSaveRecipe = nullptr;
    QLabel* lblStatus = nullptr;

    std::shared_ptr<data::Connection> m_connection;
    std::vector<data::diary::Item> m_items; // as shown, in the grid's order
    QDate m_day;
    data::diary::Meal m_meal = data::diary::Meal::Snacks;
    bool m_showing = false;
    bool m_calendarShown = false;
    std::pair<std::int64_t, std::int64_t> m_shownMark; // the file's change mark when the day was shown
};
