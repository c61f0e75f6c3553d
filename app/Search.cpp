#include "Search.h"

#include "SearchResults.h"
#include "Startup.h"

#include "ui/DataGrid.h"
#include "ui/Dialogs.h"

#include <QLineEdit>

#include <exception>

namespace Search {

// The typed text is the query's one parameter, the middle of the Like pattern: it can
// neither end a literal nor change the query, while '*', '?', '#' and brackets in it keep
// their pattern meaning.
const char* const SearchQuery = "SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E "
                                "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C "
                                "WHERE Food_nam.FD_NM_E Like '*' || ?1 || '*' "
                                "ORDER BY Food_nam.FD_NM_E;";

void RunFoodSearch(Startup& startup) {
    try {
        const std::vector<data::Value> parameters{data::Value(startup.Text1->text().toStdString())};
        startup.datSearch.setRecordSource(SearchQuery, parameters);
        startup.datSearch.refresh();
        if (startup.datSearch.rowCount() == 0) {
            ui::message(QStringLiteral("Sorry, no item were found."), ui::Icon::Information,
                        QStringLiteral("Search Results"));
            return;
        }
        auto* results = ui::Window::open<SearchResults>(&startup);
        // The results window shows the rows just read, from the same query with the same
        // text: the engine is asked once per search.
        results->datSearch.share(startup.datSearch);
        results->DBGrid1->refresh();
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromStdString(error.what()), QStringLiteral("Search Item"));
    }
}

} // namespace Search
