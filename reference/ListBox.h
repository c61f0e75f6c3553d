#pragma once

#include <cstdint>

namespace data {
class RecordSet;
}
namespace ui {
class DataList;
}

// Staging of the nutrients selected in the reference window, for the results query that
// keeps only those nutrients.
namespace ListBox {

// Replaces the rows of SelectN with the codes of the list's selected rows, in list order,
// committed before it returns; rows that are that selection already are left as they are.
// A failure is reported here (a beep and the description) and leaves SelectN as it was.
void SaveNutrientSelection(ui::DataList& nutrientList);

// Appends one row with the code to the open SelectN record set.
void AddSelectedNutrient(data::RecordSet& selectN, const std::int32_t& code);

} // namespace ListBox
