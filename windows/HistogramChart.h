#pragma once

#include "statistics/ListFigures.h"

#include <QByteArray>
#include <QStackedWidget>

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

// The histogram window's chart: bars of a list's counts over [−1, 1] with the line of the counts
// the listed distribution predicts, or a plain "Список пуст" for an empty list. Its own menu
// offers to save the picture.
class HistogramChart : public QStackedWidget {
    Q_OBJECT

public:
    explicit HistogramChart(QWidget* parent = nullptr);

    void ShowFigures(const statistics::ListFigures& figures);
    void ShowEmpty();

    // The chart as it is on screen, as the bytes of a PNG file.
    QByteArray PngImage() const;

signals:
    void saveImageRequested();

private:
    QChart* chart_;
    // Made with its chart: a view made without one makes its own, which setChart leaves behind.
    QChartView* view_;
    QLineSeries* bars_;
    // The lines between neighbouring bars, drawn apart from the bars' outline (see ShowFigures).
    QLineSeries* dividers_;
    QLineSeries* curve_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
};
