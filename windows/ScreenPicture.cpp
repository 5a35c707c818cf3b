#include "ScreenPicture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>

#include <cmath>

QPixmap ScreenPicture(const char* path) {
    const QString file = QString::fromUtf8(path);
    // QIcon finds the @2x file beside the named one, which a QPixmap made from the name never
    // looks for. Asked for the next whole ratio up it hands over that file's pixels unscaled: at
    // 1.5 the painter then takes the 2x picture down, rather than the 1x one up.
    const QIcon picture(file);
    return picture.pixmap(QImageReader(file).size(), std::ceil(qApp->devicePixelRatio()));
}
