#include "SearchResults.h"

#include "ui/DataGrid.h"
#include "ui/Layout.h"

namespace {

const ui::Control Rows[] = {
    {.name = "DBGrid1", .kind = ui::Kind::Grid, .place = {120, 120, 6255, 4695}},
};

const ui::Form Layout{.name = "SearchResults",
                      .caption = "Search Results",
                      .width = 6495,
                      .height = 4995,
                      .border = ui::Border::FixedSingle,
                      .font = {8.25},
                      .controls = Rows};

} // namespace

SearchResults::SearchResults(QWidget* opener)
    : ui::Window(opener) {
    DBGrid1 = ui::buildForm(this, Layout).get<ui::DataGrid>(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("FD_NM_E"), QStringLiteral("Food Name"), 4200},
                         {QStringLiteral("GRP_NM_E"), QStringLiteral("Food Group"), 2055}});
    // Names sorted together share their beginnings: their ends tell them apart.
    DBGrid1->setTextElideMode(Qt::ElideMiddle);
    DBGrid1->setDataSource(&datSearch);
}

SearchResults::~SearchResults() {
    // The grid, a child, outlives the data control, a member.
    DBGrid1->setDataSource(nullptr);
}

void SearchResults::Form_Load() {
    disableOpener();
}

void SearchResults::Form_Unload() {
    enableOpener();
}

void SearchResults::showRowsOf(const data::DataControl& found) {
    datSearch.share(found);
    DBGrid1->refresh();
}
