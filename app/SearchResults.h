#pragma once

#include "data/DataControl.h"
#include "data/Settings.h"
#include "ui/Window.h"

namespace ui {
class DataGrid;
}

// The foods the name search found, with their food groups; closed by its close box.
class SearchResults final : public ui::Window {
    Q_OBJECT
public:
    explicit SearchResults(QWidget* opener);
    ~SearchResults() override;

    // Shows the rows that the search read into its own data control.
    void showRowsOf(const data::DataControl& found);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    data::DataControl datSearch{data::settings::SearchDatabase};
    ui::DataGrid* DBGrid1 = nullptr;
};
