#pragma once

// The connection settings of the program, exactly as it holds them. A connection opens
// the file named by "Data Source=" (or the bare name), relative to the working directory.
namespace data::settings {

inline constexpr const char* DatabaseFile = "nutridex.mde";
inline constexpr const char* CompactedFile = "nutridex.mdb";
inline constexpr const char* WorkgroupFile = "system.mdw";

// The item editor's and the planner overview's setting.
inline constexpr const char* PlannerConnection = "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=nutridex.mde;";
// Every other list source and grid source.
inline constexpr const char* ListConnection =
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=nutridex.mde;Persist Security Info=False";
// The hidden data controls of the main window and the search results window.
inline constexpr const char* SearchDatabase = "nutridex.mde";
// The nutrient staging's setting.
inline constexpr const char* StagingDatabase = "nutridex.mde";

} // namespace data::settings
