#pragma once

#include "data/Diary.h"
#include "ui/Window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Changes the portion, the amount and the meal of one item of the open day, as the Diary
// showed it: an item changed or removed meanwhile is left as it is stored, and the user told.
class DiaryItemEditor final : public ui::Window {
    Q_OBJECT
public:
    DiaryItemEditor(QWidget* opener, data::diary::Item item);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    static QString title() { return tr("Edit Item"); }

    void cmdOK_Click();

    QLabel* lblFood = nullptr;
    QComboBox* cboPortion = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cboMeal = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    data::diary::Item m_item;
};
