#include "PictureReading.h"

#include <QFileInfo>
#include <QImageReader>

namespace desktop {

QImage ReadPicture(const QString& file) {
    QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace desktop
