// The least a Qt Widgets program shows: a window of the banner's size with a label and a progress
// bar, and nothing else. The start-up benchmark starts it beside the program, as the floor the
// program's start is measured against.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(399, 317);
    QLabel label(QStringLiteral("Kalvetra"), &window);
    label.move(253, 84);
    QProgressBar bar(&window);
    bar.setGeometry(0, 300, 399, 17);
    window.show();
    return QApplication::exec();
}
