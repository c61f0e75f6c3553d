#pragma once

#include "data/MyFoods.h"
#include "ui/Window.h"

#include <vector>

class QPushButton;
class QTableWidget;

// The user's own foods and recipes, by name, to edit (in the Food or Recipe window),
// duplicate or delete.
class MyFoods final : public ui::Window {
    Q_OBJECT
public:
    explicit MyFoods(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    static QString title() { return tr("My Foods"); }

    void showFoods();
    void grdFoods_SelectionChanged();
    void cmdEdit_Click();
    void cmdDuplicate_Click();
    void cmdDelete_Click();
    void cmdExport_Click();
    void cmdImport_Click();
    const data::MyFood* selectedFood() const;

    QTableWidget* grdFoods = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDuplicate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;
    std::vector<data::MyFood> m_foods;
};
