// One first open of the histogram window in a process of its own, for histogram_open_bench: the
// main window lists the given count, then the time from its handler to the chart's first paint is
// written on standard output in milliseconds. Linked as the GUI program is and beside it,
// so that the open loads the window's plugin from there as the program does.
#include "gui/GuiSetUp.h"
#include "gui/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

// The first paint of a chart's view in a window other than the main window.
class ChartPaintWatch : public QObject {
public:
    explicit ChartPaintWatch(const QElapsedTimer& clock) : clock(clock) {}
    double paintedAtMs = -1;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (paintedAtMs < 0 && event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(object);
            if (widget != nullptr && qobject_cast<QGraphicsView*>(widget->parentWidget()) &&
                widget->window() != Form1)
                paintedAtMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        return false;
    }

private:
    const QElapsedTimer& clock;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString count = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("1000");
    SetUpGui(application, QStringLiteral("Project1"));
    TForm1 main;
    Form1 = &main;
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;
    main.findChild<QLineEdit*>(QStringLiteral("Edit_n"))->setText(count);
    main.findChild<QPushButton*>(QStringLiteral("Button_work"))->click();
    QTest::qWait(200);

    QElapsedTimer clock;
    ChartPaintWatch watch(clock);
    application.installEventFilter(&watch);
    clock.start();
    main.HistogramClick();
    while (watch.paintedAtMs < 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    Form1 = nullptr;
    if (watch.paintedAtMs < 0)
        return 1;
    std::printf("%.3f\n", watch.paintedAtMs);
    return 0;
}
