#pragma once

#include "ui/Window.h"

// Being built.
class PlannerResults final : public ui::Window {
    Q_OBJECT
public:
    explicit PlannerResults(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;
};
