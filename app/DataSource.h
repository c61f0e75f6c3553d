#pragma once

#include <QString>

#include <optional>
#include <string>

// Where a food database's reference data comes from, as its importer recorded it in the
// table Data_source.
struct DataSource {
    QString name;
    QString release;
    QString publisher;
    QString url;

    // The first recorded source of the database file; none when the file, the table or a
    // row is missing (the file is opened only for this read).
    static std::optional<DataSource> read(const std::string& databaseFile);
};

// Whether every food of the database has the portions "1 g" and "100 g" that the importer
// gives it, named as it compares them (ignoring letter case and spaces); false for a
// database made before it did, and when the file cannot be read.
bool everyFoodHasGramPortions(const std::string& databaseFile);

// The About window's description of the program and of its data: the long-standing text,
// naming the Canada Nutrient File, unless the database records another source.
QString aboutDescription(const std::optional<DataSource>& source);
