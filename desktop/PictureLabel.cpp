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
    reading_.reset();
    if (parentWidget() == nullptr || isVisibleTo(parentWidget())) {
        const bool dense = DenseScreen();
        reading_ = Reading{desktop::ReadPictureAside(ScreenFile(picture_, dense)), dense};
    }
    emit pictureChanged();
}

void PictureLabel::setVisible(bool visible) {
    if (!visible)
        reading_.reset();
    QLabel::setVisible(visible);
}

void PictureLabel::showEvent(QShowEvent* event) {
    if (reading_) {
        Show(reading_->picture.get(), reading_->dense);
        reading_.reset();
    }
    if (pixmap().isNull() && !picture_.isEmpty()) {
        const bool dense = DenseScreen();
        Show(desktop::ReadPicture(ScreenFile(picture_, dense)), dense);
    }
    QLabel::showEvent(event);
}

void PictureLabel::Show(const QImage& picture, bool dense) {
    QPixmap shown = QPixmap::fromImage(picture);
    shown.setDevicePixelRatio(dense ? 2 : 1);
    setPixmap(shown);
}
