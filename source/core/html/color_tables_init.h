// Start-up and shutdown of the colour name tables, called by the HTML side's start-up: the tables
// first of all, the dictionary after the reverse entity dictionary; FreeColorTables at shutdown.
#pragma once

namespace vexo::detail {

// HtColorNameTable and HtSysColorNameTable, their names lowered.
void BuildColorTables();
// HtColorNames over the built colour name table.
void BuildColorNameDictionary();
// Frees the dictionary and both tables.
void FreeColorTables();

}  // namespace vexo::detail
