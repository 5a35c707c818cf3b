#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QList>

class QAbstractSeries;
class QChart;

// The histogram's bars: their fill, and an outline round each, drawn as rectangles on whole
// pixels. Qt Charts would draw them as antialiased paths, whose fill and outlines cost, for the
// sixty bars of a long list, more than the rest of the chart; rectangles without antialiasing
// are plain fills of their rows.
class BarShapes : public QGraphicsItem {
public:
    // Placed in the chart's coordinates by the axes of series, which must be in the chart.
    BarShapes(QChart* chart, QAbstractSeries* series);

    // Equal bins from low, each width wide, with their counts; no bars for none.
    void SetBars(double low, double width, QList<double> counts);
    void SetColors(const QColor& fill, const QColor& edge);
    void SetEdgeWidth(qreal width);
    // The plot area moved or was resized.
    void PlotAreaChanged();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* chart_;
    QAbstractSeries* series_;
    double low_ = 0;
    double width_ = 0;
    QList<double> counts_;
    QColor fill_;
    QColor edge_;
    qreal edgeWidth_ = 2;
};
