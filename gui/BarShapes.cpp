#include "BarShapes.h"

#include <QAbstractSeries>
#include <QChart>
#include <QPainter>

#include <algorithm>
#include <utility>

BarShapes::BarShapes(QChart* chart, QAbstractSeries* series)
    : QGraphicsItem(chart), chart_(chart), series_(series) {}

void BarShapes::SetBars(double low, double width, QList<double> counts) {
    low_ = low;
    width_ = width;
    counts_ = std::move(counts);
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

void BarShapes::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (counts_.isEmpty())
        return;
    // Without antialiasing, a rectangle is a plain fill of whole pixels, row by row.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const auto at = [this](double x, double y) {
        return chart_->mapToPosition(QPointF(x, y), series_);
    };
    const qreal half = edgeWidth_ / 2;
    const qreal axis = at(low_, 0).y();
    // The edge between two bins runs up to the taller bar; the outer edges up to their own.
    const auto edgeAt = [&](qsizetype bin, double height) {
        const qreal x = at(low_ + static_cast<double>(bin) * width_, 0).x();
        painter->fillRect(QRectF(x - half, at(0, height).y() - half, edgeWidth_,
                                 axis - at(0, height).y() + edgeWidth_),
                          edge_);
    };
    for (qsizetype bin = 0; bin < counts_.size(); ++bin) {
        if (counts_[bin] <= 0)
            continue;
        const QPointF topLeft = at(low_ + static_cast<double>(bin) * width_, counts_[bin]);
        const QPointF bottomRight = at(low_ + static_cast<double>(bin + 1) * width_, 0);
        painter->fillRect(QRectF(topLeft, bottomRight), fill_);
    }
    for (qsizetype bin = 0; bin < counts_.size(); ++bin) {
        const double height = std::max(counts_[bin], bin > 0 ? counts_[bin - 1] : 0.0);
        if (height > 0)
            edgeAt(bin, height);
        if (counts_[bin] > 0) {
            const QPointF left = at(low_ + static_cast<double>(bin) * width_, counts_[bin]);
            const QPointF right = at(low_ + static_cast<double>(bin + 1) * width_, counts_[bin]);
            painter->fillRect(QRectF(left.x() - half, left.y() - half,
                                     right.x() - left.x() + edgeWidth_, edgeWidth_),
                              edge_);
        }
    }
    if (counts_.back() > 0)
        edgeAt(counts_.size(), counts_.back());
    // Along the axis, under every bin, as the outline of the whole.
    const qreal left = at(low_, 0).x();
    const qreal right = at(low_ + static_cast<double>(counts_.size()) * width_, 0).x();
    painter->fillRect(QRectF(left - half, axis - half, right - left + edgeWidth_, edgeWidth_),
                      edge_);
}
