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

    // Given the search query and refreshed by Search::RunFoodSearch.
    data::DataControl datSearch{data::settings::SearchDatabase};
    ui::DataGrid* DBGrid1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
};
