#pragma once

#include "ui/Window.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

// The program's information window: title, version and data source; starts the system
// information tool and compacts the database.
class About final : public ui::Window {
    Q_OBJECT
public:
    explicit About(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void cmdCompact_Click();
    void StartSysInfo();
    void colourDivider();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QFrame* Line1_0 = nullptr;
    QFrame* Line1_1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdCompact = nullptr;
};
