#include "ListHistogram.h"

#include <QPluginLoader>

#include <stdexcept>

namespace {

// A plugin that cannot be loaded is reported as the handler's error, and tried again at the next
// open. Once loaded it stays to the end, as Qt keeps its plugins.
ListHistogramPlugin& Plugin() {
    static ListHistogramPlugin* plugin = nullptr;
    if (plugin != nullptr)
        return *plugin;
    const QObjectList linked = QPluginLoader::staticInstances();
    for (QObject* instance : linked) {
        if ((plugin = qobject_cast<ListHistogramPlugin*>(instance)) != nullptr)
            return *plugin;
    }
    QPluginLoader loader(QStringLiteral(KALVETRA_HISTOGRAM_PLUGIN));
    QObject* instance = loader.instance();
    if (instance == nullptr)
        throw std::runtime_error(loader.errorString().toStdString());
    plugin = qobject_cast<ListHistogramPlugin*>(instance);
    if (plugin == nullptr)
        throw std::runtime_error(loader.fileName().toStdString() +
                                 " is not the histogram window's plugin");
    return *plugin;
}

} // namespace

std::unique_ptr<ListHistogram> MakeListHistogram(const QPlainTextEdit* list) {
    return std::unique_ptr<ListHistogram>(Plugin().MakeWindow(list));
}
