#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>

class QAbstractSeries;
class QChart;

// The lines between neighbouring bars, from the axis up to the lower of the two tops; the bars'
// outline draws the rest of each edge. Qt Charts draws a line series as one path, which would
// have to run down and up again at every edge; these are separate upright strips instead,
// filled on whole pixels, which is a fraction of the cost of antialiased lines as tall.
class BarDividers : public QGraphicsItem {
public:
    // Placed in the chart's coordinates by the axes of series, which must be in the chart.
    BarDividers(QChart* chart, QAbstractSeries* series);

    // Each divider as the point at its top, in the series' values; it stands on zero.
    void SetTops(QList<QPointF> tops);
    void SetColor(const QColor& color);
    void SetWidth(qreal width);
    // The plot area moved or was resized.
    void PlotAreaChanged();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* chart_;
    QAbstractSeries* series_;
    QList<QPointF> tops_;
    QColor color_;
    qreal width_ = 2;
};
