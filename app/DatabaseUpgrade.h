#pragma once

// Gives a database that an earlier version made the current layout, before any window
// reads it; a failure is reported in a message box. A database that does not open is left
// to the windows, which report it when they need it.
void upgradeDatabaseAtStart();
