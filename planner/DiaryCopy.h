#pragma once

#include "ui/Window.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

// Copies the day the Diary shows, or one of its meals, to another day, after that day's items
// or in their place.
class DiaryCopy final : public ui::Window {
    Q_OBJECT
public:
    DiaryCopy(QWidget* opener, QDate from);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    static QString title() { return tr("Copy"); }

    void cmdOK_Click();

    QComboBox* cboWhat = nullptr;
    QDateEdit* dtpTo = nullptr;
    QRadioButton* optAdd = nullptr;
    QRadioButton* optReplace = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QDate m_from;
};
