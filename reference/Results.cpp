#include "Results.h"

#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QLabel>

namespace {

// The title is in the window's font.
const ui::Control Rows[] = {
    {.name = "Title",
     .kind = ui::Kind::Label,
     .caption = QT_TRANSLATE_NOOP("Results", "Title"),
     .place = {360, 120, 7095, 615},
     .traits = ui::Wrap | ui::TopLeft},
    {.name = "DataGrid1",
     .kind = ui::Kind::Grid,
     .place = {360, 960, 7095, 4095},
     .traits = ui::Stretch,
     .accessibleName = QT_TRANSLATE_NOOP("Results", "Nutrient values")},
};

const ui::Form Layout{.name = "Results",
                      .caption = QT_TRANSLATE_NOOP("Results", "Reference Results"),
                      .width = 7920,
                      .height = 5490,
                      .border = ui::Border::Sizable,
                      .font = {12, true},
                      .controls = Rows};

} // namespace

Results::Results(QWidget* opener)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection) {
    const ui::Controls controls = ui::buildForm(this, Layout);
    Title = controls.get<QLabel>(QStringLiteral("Title"));
    DataGrid1 = controls.get<ui::DataGrid>(QStringLiteral("DataGrid1"));
    // The values and units show whole; the names share the rest of the width.
    DataGrid1->setColumns(data::queries::referenceResultsColumns(),
                          {{"Item", 1740}, {"Measure", 1740}, {"Nutrient", 5205}});
    DataGrid1->setDataSource(&Adodc1);
    DataGrid1->setFocus();
}

Results::Results(QWidget* opener, data::Query query, const QString& foodName, const QString& portion)
    : Results(opener) {
    setTitle(foodName, portion);
    m_query = std::move(query);
}

void Results::Form_Load() {
    // The data control runs no query of its own design time: the reference window gives it
    // the real one, and on the full food database every query costs a scan. Rows that lack
    // a column's field keep the window from opening.
    if (m_query) {
        Adodc1.setRecordSource(std::move(*m_query));
        m_query.reset();
        ui::reportFailures({}, [&] { Adodc1.refresh(); });
        DataGrid1->refresh();
    }
    disableOpener();
}

void Results::Form_Unload() {
    enableOpener();
}

void Results::setTitle(const QString& foodName, const QString& portion) {
    ui::setElidedText(Title, foodName, portion);
}

void Results::showQuery(data::Query query) {
    Adodc1.setRecordSource(std::move(query));
    ui::reportFailures({}, [&] { Adodc1.refresh(); });
    // Rows that lack a column's field are no results to show: the window goes again before
    // it is ever painted, as if it had not opened.
    if (!ui::reportFailures({}, [&] { DataGrid1->refresh(); }))
        close();
}
