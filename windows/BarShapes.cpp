#include "BarShapes.h"

#include <QAbstractSeries>
#include <QChart>
#include <QPainter>

#include <utility>

BarShapes::BarShapes(QChart* chart, QAbstractSeries* series)
    : QGraphicsItem(chart), chart_(chart), series_(series) {}

void BarShapes::SetShapes(QList<QPointF> barTops, QList<QPointF> dividerTops) {
    barTops_ = std::move(barTops);
    dividerTops_ = std::move(dividerTops);
    update();
}

void BarShapes::SetColors(const QColor& fill, const QColor& edge) {
    fill_ = fill;
    edge_ = edge;
    update();
}

void BarShapes::SetEdgeWidth(qreal width) {
    edgeWidth_ = width;
    update();
}

void BarShapes::PlotAreaChanged() {
    prepareGeometryChange();
}

QRectF BarShapes::boundingRect() const {
    return chart_->plotArea().adjusted(-edgeWidth_, -edgeWidth_, edgeWidth_, edgeWidth_);
}

// The rectangle from the line between two points, in values, down to zero, in the chart's
// coordinates.
QRectF BarShapes::Standing(QPointF topLeft, QPointF topRight) const {
    const QPointF upperLeft = chart_->mapToPosition(topLeft, series_);
    const QPointF lowerRight = chart_->mapToPosition(QPointF(topRight.x(), 0), series_);
    return QRectF(upperLeft, lowerRight);
}

void BarShapes::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Without antialiasing, a rectangle is a plain fill of whole pixels, row by row.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (qsizetype i = 0; i + 1 < barTops_.size(); i += 2)
        painter->fillRect(Standing(barTops_[i], barTops_[i + 1]), fill_);
    for (const QPointF& top : std::as_const(dividerTops_))
        painter->fillRect(Standing(top, top).adjusted(-edgeWidth_ / 2, 0, edgeWidth_ / 2, 0),
                          edge_);
}
