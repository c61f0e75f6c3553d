// The start of a window that draws no text: a bare Qt Widgets program that shows one empty
// window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(502, 197); // 7530 x 2955 twips
    window.show();
    return QApplication::exec();
}
