// The floor of the program's start with the main window's content: a bare Qt Widgets
// program that shows the main window's labels, buttons and text box, with the same texts,
// fonts and places, and no database.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QFont font(qreal pointSize, bool bold = false) {
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(bold);
    return font;
}

QLabel* label(QWidget* window, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, window);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

QPushButton* button(QWidget* window, const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, window);
    button->setAutoDefault(false);
    button->setGeometry(place);
    return button;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The main window's places (in pixels at 96 dpi) as its labels have grown to fit.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velora's Diet Database"));
    window.setFixedSize(502, 197);
    window.setFont(font(8.25));
    QLabel* title = label(&window, QStringLiteral("Velora's Diet Database"), {120, 8, 296, 33});
    title->setWordWrap(false);
    title->setFont(font(13.5, true));
    QPushButton* first = button(&window, QStringLiteral("&Reference"), {24, 64, 81, 25});
    button(&window, QStringLiteral("&Planner"), {24, 104, 81, 25});
    button(&window, QStringLiteral("&Search"), {24, 144, 81, 25});
    label(&window,
          QStringLiteral("Finds the general nutrient values of food depending on the categories and items "
                         "selected. A multi-select list box determines which results are shown."),
          {120, 64, 353, 40});
    label(&window,
          QStringLiteral("Quickly calculates the nutrient values of listed items. Useful for calculating "
                         "nutrient values prior to consumption or cooking."),
          {120, 104, 361, 36});
    (new QLineEdit(&window))->setGeometry(120, 144, 249, 25);
    button(&window, QStringLiteral("&Clear"), {384, 144, 73, 25});
    button(&window, QStringLiteral("&About"), {424, 8, 65, 25});
    first->setFocus();
    window.show();
    return QApplication::exec();
}
