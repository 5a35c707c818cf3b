#include "ImageWidget.h"

#include <QPainter>

namespace toolkit {

void ImageWidget::SetImage(QImage image) {
    image_ = std::move(image);
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
}

} // namespace toolkit
