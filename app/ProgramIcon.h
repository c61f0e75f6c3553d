#pragma once

#include <QIcon>
#include <QPixmap>

class QWidget;

// The program's icon, drawn rather than shipped as a file: an apple with a leaf.
QPixmap programIconPixmap(int size);
QIcon programIcon();
// Gives the program its icon once the main window has been painted for the first time:
// finding and drawing the icon, and handing every size of it to the window system, would
// otherwise hold the main window back by about as long as drawing it.
void setProgramIconAfterFirstPaint(QWidget* mainWindow);
