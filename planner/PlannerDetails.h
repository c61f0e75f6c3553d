#pragma once

#include "ItemEditor.h"

#include "ui/Window.h"

#include <QPointer>

#include <array>

class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataCombo;
}

// The meal planner's item editor: shows one row of the planner list at a time, with its
// food group, food and portion in three combos, its amount in a box, and a status line
// with the row's position; moves between rows, adds, changes and deletes them. A new row's
// food group, food and portion are picked in turn, each pick loading the next list. The
// window shows a planner::ItemEditor, which holds all of that but the widgets, and turns
// clicks, picks and keys into its commands.
class PlannerDetails final : public ui::Window {
    Q_OBJECT
public:
    explicit PlannerDetails(QWidget* opener);
    ~PlannerDetails() override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The title of the window's boxes.
    static QString title() { return tr("Planner Details"); }

    // Layout (PlannerDetailsLayout.cpp)
    void buildControls();
    void Form_Resize();

    // Display and navigation (PlannerDetails.cpp)
    void Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Shows what the editor says changed.
    void showEditor(planner::ItemEditor::Changes changes);
    // Shows a command's outcome: what changed, then its beep and boxes; closes when it says so.
    void perform(const planner::ItemEditor::Outcome& outcome);
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    void cmdAddFood_Click(); // Ctrl+N while browsing
    void showPortionWeights();

    // Record commands (PlannerDetailsCommands.cpp)
    void SetBrowseButtons(bool browse);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();

    // Cascading selection (PlannerDetailsCascade.cpp)
    void fpComboADO1_Click();
    void fpComboADO2_Click();
    void fpComboADO3_Click();
    void txtFields_Change();
    ui::DataCombo* combo(planner::ItemEditor::List list) const;

    std::array<QLabel*, 4> lblLabels{};
    std::array<QLabel*, 3> lblCheck{};
    ui::DataCombo* fpComboADO1 = nullptr;
    ui::DataCombo* fpComboADO2 = nullptr;
    ui::DataCombo* fpComboADO3 = nullptr;
    std::array<QLineEdit*, 4> txtFields{};
    QWidget* picButtons = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QWidget* picStatBox = nullptr;
    PictureButton* cmdFirst = nullptr;
    PictureButton* cmdPrevious = nullptr;
    PictureButton* cmdNext = nullptr;
    PictureButton* cmdLast = nullptr;
    QLabel* lblStatus = nullptr;

    planner::ItemEditor m_editor;

    // The key press last previewed and the control it reached first: a key that control
    // leaves unused goes on to its parents and must not be previewed again.
    QEvent* m_previewedKey = nullptr;
    QPointer<QWidget> m_previewedAt;
};
