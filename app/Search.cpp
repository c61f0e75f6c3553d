#include "Search.h"

#include "SearchResults.h"

#include "data/DataControl.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>

namespace Search {

void RunFoodSearch(QWidget* opener, const QString& text, data::DataControl& datSearch) {
    ui::reportFailures(QCoreApplication::translate("Search", "Search Item"), [&] {
        const data::Query query = data::queries::foodSearch(text.toStdString());
        datSearch.setRecordSource(query);
        datSearch.refresh();
        if (datSearch.rowCount() == 0) {
            ui::message(QCoreApplication::translate("Search", "Sorry, no item were found."),
                        ui::Icon::Information, QCoreApplication::translate("Search", "Search Results"));
            return;
        }
        // The results window shows the rows just read, from the same query with the same
        // text: the engine is asked once per search.
        ui::Window::open<SearchResults>(opener, datSearch);
    });
}

} // namespace Search
