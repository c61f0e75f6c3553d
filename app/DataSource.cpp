/*
 * Reads from the food database what is known about the origin and portions of its data, and words
 * the description shown to the user. Both readers take a shared connection, step one prepared
 * statement once and turn a data::Error into the answer for "not known", nullopt or false.
 * aboutDescription does no database work: it takes the optional that DataSource::read returns and
 * uses the fixed text when that is empty.
 */
#include "DataSource.h"

#include "data/Connection.h"
#include "data/Queries.h"

#include <QCoreApplication>

namespace {

QString opening() {
    return QCoreApplication::translate(
        "DataSource", "A reference database for calculating the nutrient values of common food items. ");
}

QString canadaNutrientFile() {
    return QCoreApplication::translate(
        "DataSource", "All data is based on the Canada Nutrient File (2001b). Information on the CNF can be "
                      "found on the Health Canada web site at "
                      "https://www.canada.ca/en/health-canada/services/food-nutrition/healthy-eating/"
                      "nutrient-data.html.");
}

// Either spelling, in any letter case, selects the fixed text with its edition and link over a
// sentence composed from the recorded fields.
bool isCanadaNutrientFile(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.compare(QLatin1String("Canadian Nutrient File"), Qt::CaseInsensitive) == 0 ||
           trimmed.compare(QLatin1String("Canada Nutrient File"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<DataSource> DataSource::read(const std::string& databaseFile) {
    try {
        const auto connection = data::sharedConnection(databaseFile);
        data::Statement first = data::prepare(*connection, data::queries::dataSource());
        if (!first.step())
            return std::nullopt;
        const auto text = [&first](int column) {
            return QString::fromStdString(first.column(column).toText()).trimmed();
        };
        // Columns are taken by position, so the query must deliver name, release, publisher and
        // url in this order.
        DataSource source{text(0), text(1), text(2), text(3)};
        // The composed sentence cannot do without a name, so a row with a blank one counts as no
        // source.
        if (source.name.isEmpty())
            return std::nullopt;
        return source;
    } catch (const data::Error&) {
        // A database made before sources were recorded, or none at all: the window shows
        // the long-standing text and stays usable.
        return std::nullopt;
    }
}

bool everyFoodHasGramPortions(const std::string& databaseFile) {
    try {
        const auto connection = data::sharedConnection(databaseFile);
        data::Statement check = data::prepare(*connection, data::queries::gramPortionsComplete());
        return check.step() && check.column(0).toInteger() == 1;
    } catch (const data::Error&) {
        return false;
    }
}

QString aboutDescription(const std::optional<DataSource>& source) {
    if (!source || isCanadaNutrientFile(source->name))
        return opening() + canadaNutrientFile();
    // Optional parts are added only when filled: name X, release 2020, publisher Y and no url give
    // "All data is based on X (2020), published by Y."
    QString text =
        opening() + QCoreApplication::translate("DataSource", "All data is based on %1").arg(source->name);
    if (!source->release.isEmpty())
        text += QStringLiteral(" (%1)").arg(source->release);
    if (!source->publisher.isEmpty())
        text += QCoreApplication::translate("DataSource", ", published by %1").arg(source->publisher);
    text += QLatin1Char('.');
    if (!source->url.isEmpty())
        text += QCoreApplication::translate("DataSource", " Information on it can be found at %1.")
                    .arg(source->url);
    return text;
}
