#include "PictureReading.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

#include <memory>

namespace desktop {

namespace {

#ifndef Q_OS_WIN
// One thread, so that the reads queue in the order asked and the start's first picture is read
// first; it goes with the application.
QThreadPool& ReadingThread() {
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}
#endif

} // namespace

QImage ReadPicture(const QString& file) {
    QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

std::shared_future<QImage> ReadPictureAside(const QString& file) {
#ifdef Q_OS_WIN
    // On Windows the reading thread, loading the image plugin while this thread loads Qt's own,
    // can hang both in the system's loader (seen under Wine). The reads are then made here, in
    // the order asked, and the start reads as it did before it had a thread.
    std::promise<QImage> read;
    read.set_value(ReadPicture(file));
    return read.get_future().share();
#else
    auto reading =
        std::make_shared<std::packaged_task<QImage()>>([file] { return ReadPicture(file); });
    std::shared_future<QImage> picture = reading->get_future().share();
    ReadingThread().start([reading] { (*reading)(); });
    return picture;
#endif
}

} // namespace desktop
