#include "SearchResults.h"

#include "planner/AddFood.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QAction>

namespace {

const ui::Control Rows[] = {
    {.name = "DBGrid1",
     .kind = ui::Kind::Grid,
     .place = {120, 120, 6255, 4695},
     .traits = ui::Stretch,
     .accessibleName = QT_TRANSLATE_NOOP("SearchResults", "Foods found")},
};

const ui::Form Layout{.name = "SearchResults",
                      .caption = QT_TRANSLATE_NOOP("SearchResults", "Search Results"),
                      .width = 6495,
                      .height = 4995,
                      .border = ui::Border::Sizable,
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

    // A found food goes to the planner by Enter or a double-click on its row, or by the
    // row's context menu; the window keeps its layout.
    auto* mnuAddToPlanner = new QAction(tr("Add to Planner..."), DBGrid1);
    mnuAddToPlanner->setObjectName(QStringLiteral("mnuAddToPlanner"));
    DBGrid1->addAction(mnuAddToPlanner);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mnuAddToPlanner, &QAction::triggered, this, &SearchResults::mnuAddToPlanner_Click);
    connect(DBGrid1, &QAbstractItemView::activated, this, &SearchResults::mnuAddToPlanner_Click);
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

void SearchResults::mnuAddToPlanner_Click() {
    ui::reportFailures(tr("Search Results"), [&] {
        const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        if (row >= DBGrid1->rowCount())
            return;
        const std::string name = DBGrid1->value(row, QStringLiteral("FD_NM_E")).toText();
        const std::string group = DBGrid1->value(row, QStringLiteral("GRP_NM_E")).toText();
        ui::Window::open<AddFood>(this)->findFood(name, group);
    });
}
