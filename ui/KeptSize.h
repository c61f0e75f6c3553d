#pragma once

class QWidget;

namespace ui {

// A window that can grow opens at the size the user left it at, kept in the database's
// settings under the window's object name; until one is kept it opens at the size it has.
// Its size is kept again when it closes, if the user changed it. A setting that cannot be
// read or written leaves the size as it is: no window fails to open or close for it.
void keepSize(QWidget* window);

} // namespace ui
