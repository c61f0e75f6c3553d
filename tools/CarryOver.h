#pragma once

#include "FoodData.h"
#include "data/Value.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <utility>
#include <vector>

namespace data {
class Connection;
}

namespace importer {

// The user's own rows of a database that is being replaced: the meal planner's list and
// the last nutrient selection, taken into the new database where their food or nutrient
// still exists, and the program's settings.
class CarryOver final {
public:
    struct Counts {
        std::size_t plannerKept = 0;
        std::size_t plannerDropped = 0;
        std::size_t selectionKept = 0;
        std::size_t selectionDropped = 0;
    };

    // Nothing to carry over: there is no database yet.
    CarryOver() = default;
    // Reads the rows of an existing database; one that cannot be read stops the import,
    // which then leaves it as it is.
    static CarryOver readFrom(const std::filesystem::path& database);

    bool hasDatabase() const { return m_hasDatabase; }
    // Inserts the rows whose food (planner) or nutrient (selection) the new data has.
    Counts writeTo(data::Connection& connection, const FoodData& data) const;

private:
    bool m_hasDatabase = false;
    // Amount, CONV_C, FD_C, FD_GRP_C as stored.
    std::vector<std::array<data::Value, 4>> m_planner;
    std::vector<data::Value> m_selection;
    std::vector<std::pair<data::Value, data::Value>> m_settings; // Name, Value
};

} // namespace importer
