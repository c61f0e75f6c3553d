#pragma once

#include "data/Connection.h"
#include "data/DataControl.h"
#include "data/RecordSet.h"
#include "ui/Window.h"

#include <QPointer>

#include <array>
#include <memory>
#include <optional>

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
// food group, food and portion are picked in turn, each pick loading the next list.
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
    static inline const QString Title = QStringLiteral("Planner Details");

    // Layout, display and navigation (PlannerDetails.cpp)
    void buildControls();
    void Form_Resize();
    void Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void adoPrimaryRS_MoveComplete();
    void showBoundFields();
    void storeBoundFields();
    void Show_Record_Data();
    void ClearAll();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    data::RecordSet& records();

    // Record commands (PlannerDetailsCommands.cpp)
    void SetBrowseButtons(bool browse);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();

    // Cascading selection (PlannerDetailsCascade.cpp)
    void Prepare_Add_Lists();
    void Prepare_Edit_Lists();
    void fpComboADO1_Click();
    void fpComboADO2_Click();
    void fpComboADO3_Click();
    void pickWhileNotAdding(ui::DataCombo* combo, int box);
    void Category_Selected();
    void Item_Selected();
    void Portion_Selected();
    static void selectStoredCode(ui::DataCombo* combo, const QString& code);

    // Re-runs a list source; a combo bound to it lists the new rows, as bound combos do.
    static void relist(data::DataControl& source, ui::DataCombo* combo);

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

    data::DataControl Adodc1;
    data::DataControl Adodc2;
    data::DataControl Adodc3;
    std::shared_ptr<data::Connection> m_connection; // the program's one, which the list sources share
    std::optional<data::RecordSet> adoPrimaryRS;    // declared after its connection, so closed first

    bool IsAdding = false;
    bool IsEditing = false;
    data::RecordSet::Bookmark SavedBookmark = 0;
    QString SavedGroupCode;
    QString SavedItemCode;
    QString SavedFactor;

    // The key press last previewed and the control it reached first: a key that control
    // leaves unused goes on to its parents and must not be previewed again.
    QEvent* m_previewedKey = nullptr;
    QPointer<QWidget> m_previewedAt;
};
