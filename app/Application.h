#pragma once

#include <QApplication>

#include <memory>

// Creates the application object. Where no window can be shown (no display, a display that
// does not answer, a window platform that is not installed) Qt would abort with a long
// message of its own; instead the program ends with status 1 and one line on stderr that
// names the display settings it found. Qt's messages while the application is being made
// are held back and shown once it stands.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

// That line, without its end: "nutridex: cannot open a window: no usable display (...)".
QString noDisplayMessage();
