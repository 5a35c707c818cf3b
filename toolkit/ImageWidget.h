#pragma once

#include <QImage>
#include <QWidget>

namespace toolkit {

// Draws its picture unscaled from the top-left corner, clipped to the widget's box.
class ImageWidget : public QWidget {
public:
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace toolkit
