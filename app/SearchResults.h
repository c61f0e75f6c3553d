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
    // Shows the rows that the search read into its own data control, found, which need
    // only last until the window is open.
    SearchResults(QWidget* opener, const data::DataControl& found);
    ~SearchResults() override;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void mnuAddToPlanner_Click();

    const data::DataControl* m_found = nullptr; // until the load has shared its rows
    data::DataControl datSearch{data::settings::SearchDatabase};
    ui::DataGrid* DBGrid1 = nullptr;
};
