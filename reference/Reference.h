#pragma once

#include "ui/Window.h"

// The nutrient reference window (being built).
class Reference final : public ui::Window {
    Q_OBJECT
public:
    explicit Reference(QWidget* opener);

protected:
    void Form_Load() override;
    void Form_Unload() override;
};
