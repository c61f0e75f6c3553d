#include "SearchResults.h"

#include "ui/DataGrid.h"
#include "ui/Layout.h"

SearchResults::SearchResults(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("SearchResults"));
    ui::setUpWindow(this, QStringLiteral("Search Results"), 6495, 4995, ui::Border::FixedSingle);
    setFont(ui::uiFont(8.25));

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::place(DBGrid1, 120, 120, 6255, 4695);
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
