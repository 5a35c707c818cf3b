#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>

class QAbstractSeries;
class QChart;

// The bars' fill, and the lines between neighbouring bars from the axis up to the lower of the
// two tops, under the bars' outline, which draws the rest. Qt Charts fills an area as one
// antialiased path and draws a line series as one path, which would have to run down and up
// again at every edge; these are plain rectangles filled on whole pixels instead, a fraction of
// the cost. Their edges lie under the outline's antialiased lines.
class BarShapes : public QGraphicsItem {
public:
    // Placed in the chart's coordinates by the axes of series, which must be in the chart.
    BarShapes(QChart* chart, QAbstractSeries* series);

    // Each bar as the points of its top's ends, and each divider as the point at its top, in the
    // series' values; all stand on zero.
    void SetShapes(QList<QPointF> barTops, QList<QPointF> dividerTops);
    void SetColors(const QColor& fill, const QColor& edge);
    void SetEdgeWidth(qreal width);
    // The plot area moved or was resized.
    void PlotAreaChanged();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF Standing(QPointF topLeft, QPointF topRight) const;

    QChart* chart_;
    QAbstractSeries* series_;
    QList<QPointF> barTops_;
    QList<QPointF> dividerTops_;
    QColor fill_;
    QColor edge_;
    qreal edgeWidth_ = 2;
};
