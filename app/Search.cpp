#include "Search.h"

#include "SearchResults.h"

#include "data/DataControl.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>

namespace Search {

void RunFoodSearch(QWidget* opener, const QString& text, data::DataControl& datSearch) {
    ui::reportFailures(QCoreApplication::translate("Search", "Search Item"), [&] {
        // A page at a time: "a" at a million foods shows its first rows at once.
        datSearch.setRecordSource(data::queries::foodSearchInPages(text.toStdString()));
        datSearch.refresh();
        if (datSearch.pages()->firstPage().empty()) {
            ui::message(QCoreApplication::translate("Search", "Sorry, no item were found."),
                        ui::Icon::Information, QCoreApplication::translate("Search", "Search Results"));
            return;
        }
        // The results window shows the page just read and reads on from it: the first page
        // is read once per search.
        ui::Window::open<SearchResults>(opener, datSearch);
    });
}

} // namespace Search
