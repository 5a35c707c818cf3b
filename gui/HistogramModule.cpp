// The histogram window's plugin: the window, its chart and the list's figures, with Qt Charts and
// what it loads. On Linux a module of its own; where the build makes it static (Windows), it is
// linked into the program and imported here.
#include "ListHistogram.h"
#include "histogram.h"

#include <QObject>
#include <QtPlugin>

class HistogramPlugin : public QObject, public ListHistogramPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "example.kalvetra.NormalDistribution.ListHistogram/1.0")
    Q_INTERFACES(ListHistogramPlugin)

public:
    explicit HistogramPlugin(QObject* parent = nullptr) : QObject(parent) {}

    ListHistogram* MakeWindow(const QPlainTextEdit* list) override {
        return new THistogramForm(list);
    }
};

#include "HistogramModule.moc"

#ifdef QT_STATICPLUGIN
Q_IMPORT_PLUGIN(HistogramPlugin)
#endif
