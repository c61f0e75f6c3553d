#pragma once

#include "ui/Window.h"

// Being built.
class PlannerDialog final : public ui::Window {
    Q_OBJECT
public:
    explicit PlannerDialog(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;
};
