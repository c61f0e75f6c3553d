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

SearchResults::SearchResults(QWidget* opener, const data::DataControl& found)
    : ui::Window(opener)
    , m_found(&found) {
    DBGrid1 = ui::buildForm(this, Layout).get<ui::DataGrid>(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns(data::queries::foodSearchColumns(), {{"FD_NM_E", 4200}, {"GRP_NM_E", 2055}});
    // Names sorted together share their beginnings: their ends tell them apart.
    DBGrid1->setTextElideMode(Qt::ElideMiddle);
    DBGrid1->setDataSource(&datSearch);
}

SearchResults::~SearchResults() {
    // The grid, a child, outlives the data control, a member.
    DBGrid1->setDataSource(nullptr);
}

void SearchResults::Form_Load() {
    // The rows are bound before the window shows, so a column whose field they lack keeps
    // it from opening.
    datSearch.share(*m_found);
    m_found = nullptr;
    DBGrid1->refresh();
    disableOpener();
}

void SearchResults::Form_Unload() {
    enableOpener();
}
