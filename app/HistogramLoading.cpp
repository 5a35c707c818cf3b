// The histogram window from its module beside the program, loaded at the first open: Qt Charts,
// Qt OpenGL and OpenGL Widgets cost the start 3 to 4 ms and 1 MiB, for a window most runs never
// open.
#include "windows/ListHistogram.h"

#include <QCoreApplication>
#include <QLibrary>

#include <stdexcept>

namespace {

using MakeWindow = ListHistogram* (*)(const QPlainTextEdit* list);

// A module that cannot be loaded is reported as the handler's error, and tried again at the next
// open. Every symbol is bound at the load, so that one the program lacks fails here and not
// halfway through a redraw. The module stays loaded to the end: its windows' code lives there.
MakeWindow LoadedMaker() {
    static MakeWindow make = nullptr;
    if (make == nullptr) {
        QLibrary module(QCoreApplication::applicationDirPath() + u'/' +
                        QStringLiteral(KALVETRA_HISTOGRAM_MODULE));
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        make = reinterpret_cast<MakeWindow>(module.resolve("KalvetraMakeHistogramWindow"));
        if (make == nullptr)
            throw std::runtime_error(module.errorString().toStdString());
    }
    return make;
}

} // namespace

std::unique_ptr<ListHistogram> MakeListHistogram(const QPlainTextEdit* list) {
    return std::unique_ptr<ListHistogram>(LoadedMaker()(list));
}
