// The histogram window's module: the window, its chart and the list's figures, with Qt Charts and
// what it loads. Everything else it uses (the desktop's helpers, the list's command, Qt's base
// classes' meta-objects) is the program's own, exported by the program, so that there is one
// copy of each class and qobject_cast knows the window's pieces.
#include "histogram.h"

#include <QtGlobal>

// The one name the program looks up when the histogram first opens.
extern "C" Q_DECL_EXPORT ListHistogram* KalvetraMakeHistogramWindow(const QPlainTextEdit* list) {
    return new THistogramForm(list);
}
