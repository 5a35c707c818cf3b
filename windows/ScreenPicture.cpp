#include "ScreenPicture.h"

#include <QGuiApplication>
#include <QImageReader>

namespace {

// name.jpg → name@2x.jpg
QString DensePicture(const QString& file) {
    const qsizetype dot = file.lastIndexOf(u'.');
    return file.left(dot) + u"@2x" + file.mid(dot);
}

} // namespace

QPixmap ScreenPicture(const char* path) {
    QString file = QString::fromUtf8(path);
    // Above a ratio of 1 the 2x picture, its pixels unscaled: at 1.5 the painter then takes it
    // down, rather than the 1x one up.
    const bool dense = qApp->devicePixelRatio() > 1;
    if (dense)
        file = DensePicture(file);
    // Read as JPEG by name and no other way, so that Qt loads its JPEG reader alone: a picture it
    // is left to recognise is first offered to every image plugin there is, each loaded for it.
    QImageReader reader(file, "jpeg");
    reader.setAutoDetectImageFormat(false);
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(dense ? 2 : 1);
    return picture;
}
