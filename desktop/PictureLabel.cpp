#include "PictureLabel.h"

#include "PictureReading.h"

#include <QGuiApplication>
#include <QPixmap>

namespace {

bool DenseScreen() {
    // Above a ratio of 1 the 2x picture, its pixels unscaled: at 1.5 the painter then takes it
    // down, rather than the 1x one up.
    return qApp->devicePixelRatio() > 1;
}

// name.jpg → name@2x.jpg
QString ScreenFile(const QString& file, bool dense) {
    if (!dense)
        return file;
    const qsizetype dot = file.lastIndexOf(u'.');
    return file.left(dot) + u"@2x" + file.mid(dot);
}

} // namespace

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {}

void PictureLabel::setPicture(const QString& picture) {
    picture_ = picture;
    setPixmap(QPixmap());
    if (isVisible())
        Show();
    emit pictureChanged();
}

void PictureLabel::showEvent(QShowEvent* event) {
    if (pixmap().isNull())
        Show();
    QLabel::showEvent(event);
}

void PictureLabel::Show() {
    if (picture_.isEmpty())
        return;
    const bool dense = DenseScreen();
    QPixmap shown = QPixmap::fromImage(desktop::ReadPicture(ScreenFile(picture_, dense)));
    shown.setDevicePixelRatio(dense ? 2 : 1);
    setPixmap(shown);
}
