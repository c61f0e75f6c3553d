#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, drawn rather than shipped as a file: an apple with a leaf.
QPixmap programIconPixmap(int size);
QIcon programIcon();
