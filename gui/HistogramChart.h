#pragma once

#include "statistics/ListFigures.h"

#include <QByteArray>
#include <QStackedWidget>

class BarShapes;
class QAreaSeries;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

// The histogram window's chart: bars of a list's counts over [−1, 1] with the line of the counts
// the listed distribution predicts, or a plain "Список пуст" for an empty list. Its own menu
// offers to save the picture. It takes its colours from the palette, as the list beside it does.
class HistogramChart : public QStackedWidget {
    Q_OBJECT

public:
    explicit HistogramChart(QWidget* parent = nullptr);

    void ShowFigures(const statistics::ListFigures& figures);
    void ShowEmpty();

    // The chart as it is on screen, as the bytes of a PNG file.
    QByteArray PngImage() const;

    // Room for the chart's texts in the desktop's font: the designed size, grown with the font.
    QSize sizeHint() const override;

signals:
    void saveImageRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitAxisTexts(const QRectF& plotArea);
    void FollowPalette();

    QChart* chart_;
    // Made with its chart: a view made without one makes its own, which setChart leaves behind.
    QChartView* view_;
    QLineSeries* bars_;
    QAreaSeries* barsArea_;
    // The bars' fill and the lines between them, drawn apart from the bars' outline.
    BarShapes* barShapes_;
    QLineSeries* curve_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
};
