#include "Program.h"
#include "gui/GuiSetUp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

// The main of the benchmarks that need the windows: they run on Qt's offscreen platform, inside
// one application set up as the program's main sets up its own.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpGui(application, QString::fromUtf8(app::kApplicationTitle));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
