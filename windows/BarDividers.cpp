#include "BarDividers.h"

#include <QAbstractSeries>
#include <QChart>
#include <QPainter>

#include <utility>

BarDividers::BarDividers(QChart* chart, QAbstractSeries* series)
    : QGraphicsItem(chart), chart_(chart), series_(series) {}

void BarDividers::SetTops(QList<QPointF> tops) {
    tops_ = std::move(tops);
    update();
}

void BarDividers::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void BarDividers::SetWidth(qreal width) {
    width_ = width;
    update();
}

void BarDividers::PlotAreaChanged() {
    prepareGeometryChange();
}

QRectF BarDividers::boundingRect() const {
    return chart_->plotArea().adjusted(-width_, -width_, width_, width_);
}

void BarDividers::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Without antialiasing, a strip on whole pixels is a plain fill of its rows. Its edges are
    // where the outline's antialiased edge lines are, to the pixel.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const QPointF& top : std::as_const(tops_)) {
        const QPointF upper = chart_->mapToPosition(top, series_);
        const QPointF lower = chart_->mapToPosition(QPointF(top.x(), 0), series_);
        painter->fillRect(QRectF(upper.x() - width_ / 2, upper.y(), width_, lower.y() - upper.y()),
                          color_);
    }
}
