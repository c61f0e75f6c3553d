#include "Search.h"

#include "SearchResults.h"

#include "data/DataControl.h"
#include "ui/Dialogs.h"

namespace Search {

namespace {

// The typed text is the query's one parameter, the middle of the Like pattern: it can
// neither end a literal nor change the query, while '*', '?', '#' and brackets in it keep
// their pattern meaning.
const char* const SearchQuery = "SELECT Food_nam.FD_NM_E, Food_grp.GRP_NM_E "
                                "FROM Food_nam INNER JOIN Food_grp ON Food_nam.FD_GRP_C = Food_grp.FD_GRP_C "
                                "WHERE Food_nam.FD_NM_E Like '*' || ?1 || '*' "
                                "ORDER BY Food_nam.FD_NM_E;";

} // namespace

void RunFoodSearch(QWidget* opener, const QString& text, data::DataControl& datSearch) {
    ui::reportFailures(QStringLiteral("Search Item"), [&] {
        const std::vector<data::Value> parameters{data::Value(text.toStdString())};
        datSearch.setRecordSource(SearchQuery, parameters);
        datSearch.refresh();
        if (datSearch.rowCount() == 0) {
            ui::message(QStringLiteral("Sorry, no item were found."), ui::Icon::Information,
                        QStringLiteral("Search Results"));
            return;
        }
        ui::Window::open<SearchResults>(opener)->showQuery(SearchQuery, parameters);
    });
}

} // namespace Search
