#include "HistogramChart.h"

#include "desktop/MenuItems.h"
#include "desktop/RussianPlural.h"

#include <QAction>
#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QStackedWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kChartPage = 0;
constexpr int kEmptyPage = 1;

// A number as the axes write it, to three significant digits; a bar's edge that sums to zero
// within rounding is zero.
QString Number(double value) {
    return QLocale::system().toString(std::abs(value) < 1e-12 ? 0.0 : value, 'g', 3);
}

// What a sighted user reads off the chart: the range and width of the bars, where the tallest
// stands, and what the line is.
QString Description(const statistics::Histogram& histogram) {
    const auto tallest = std::max_element(histogram.counts.begin(), histogram.counts.end());
    const double left =
        histogram.low + static_cast<double>(tallest - histogram.counts.begin()) * histogram.width;
    return QStringLiteral("Столбцы: число значений в интервалах шириной %1 от %2 до %3. "
                          "Самый высокий столбец от %4 до %5: %6. "
                          "Линия: ожидаемое число значений в интервале.")
        .arg(Number(histogram.width), Number(histogram.low), Number(histogram.high), Number(left),
             Number(left + histogram.width),
             desktop::CountOf(static_cast<qint64>(*tallest), {"значение", "значения", "значений"}));
}

// Heckbert's nice numbers ("Nice numbers for graph labels", Graphics Gems, 1990): 1, 2 or 5
// times a power of ten, the next one up or the nearest.
double NiceNumber(double x, bool roundUp) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double fraction = x / power;
    double nice = 10;
    if (roundUp)
        nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    else
        nice = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
    return nice * power;
}

struct CountAxis {
    double top;
    int ticks;
};

// The counts' axis from zero to a round top above the tallest bar or point of the line, in round
// steps: what QValueAxis::applyNiceNumbers makes of five ticks. Worked out here, from the tallest
// alone, the same list always gets the same axis, and the axis is set once, and only when it
// changes: each change of it lays the chart out again and recomputes every series' outline.
CountAxis CountAxisFor(double tallest) {
    constexpr int kTicks = 5;
    const double top = std::max(1.0, tallest * 1.08);
    const double step = NiceNumber(NiceNumber(top, true) / (kTicks - 1), false);
    const double steps = std::ceil(top / step);
    return {steps * step, static_cast<int>(steps) + 1};
}

} // namespace

HistogramChart::HistogramChart(QWidget* parent)
    : QStackedWidget(parent), chart_(new QChart()), view_(new QChartView(chart_)),
      bars_(new QLineSeries(chart_)), dividers_(new QLineSeries()), curve_(new QLineSeries()),
      axisX_(new QValueAxis()), axisY_(new QValueAxis()) {
    // bars_ has the chart for parent: the area series filling it does not own it.
    // Numbers on the axes follow the locale, as the list's own numbers do.
    chart_->setLocale(QLocale::system());
    chart_->setLocalizeNumbers(true);

    // The bars are the outline of their tops filled down to zero, so that they stand on a
    // numeric axis the expected line can share; the lines between them are a series of their own
    // in the outline's pen, with no entry in the legend.
    auto* barsArea = new QAreaSeries(bars_);
    barsArea->setName(QStringLiteral("значения"));
    barsArea->setColor(QColor(0x9e, 0xc5, 0xe8));
    barsArea->setBorderColor(QColor(0x2b, 0x5d, 0x8c));
    curve_->setName(QStringLiteral("ожидаемое"));
    curve_->setPen(QPen(QColor(0xc0, 0x39, 0x2b), 2.5));
    chart_->addSeries(barsArea);
    chart_->addSeries(dividers_);
    chart_->addSeries(curve_);
    dividers_->setPen(barsArea->pen());
    for (QLegendMarker* marker : chart_->legend()->markers(dividers_))
        marker->setVisible(false);

    axisX_->setRange(-1, 1);
    axisX_->setTickCount(11);
    axisX_->setLabelFormat(QStringLiteral("%.1f"));
    axisX_->setTitleText(QStringLiteral("значение"));
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    axisY_->setTitleText(QStringLiteral("число значений в интервале"));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(barsArea), static_cast<QAbstractSeries*>(dividers_),
          static_cast<QAbstractSeries*>(curve_)}) {
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    chart_->legend()->setAlignment(Qt::AlignBottom);

    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(QStringLiteral("Гистограмма значений списка"));
    auto* save = new QAction(QStringLiteral("Сохранить изображение…"), view_);
    connect(save, &QAction::triggered, this, &HistogramChart::saveImageRequested);
    view_->addAction(save);
    // The view's actions, in a menu of their own each time, which screen readers can read again.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        auto* menu = new QMenu(view_);
        desktop::AddItemsFor(menu, view_->actions());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->viewport()->mapToGlobal(at));
    });

    auto* empty = new QLabel(QStringLiteral("Список пуст"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setObjectName(QStringLiteral("EmptyNotice"));
    insertWidget(kChartPage, view_);
    insertWidget(kEmptyPage, empty);
    ShowEmpty();
}

void HistogramChart::ShowFigures(const statistics::ListFigures& figures) {
    const statistics::Histogram& histogram = figures.histogram;
    // The outline runs over the tops only, from zero at the left edge to zero at the right. Down
    // to zero and up again at every edge it would look the same, but the antialiased fill would
    // then trace each edge twice, the whole height of both bars, which cost more than the rest of
    // the chart for the longest lists. The lines between bars are a line of their own, unfilled:
    // down each edge to zero, up to the next bar's top and along it; it runs along the axis only
    // under an empty bin between two bars.
    QList<QPointF> outline;
    QList<QPointF> dividers;
    outline.reserve(static_cast<qsizetype>(histogram.counts.size()) * 2 + 2);
    dividers.reserve(static_cast<qsizetype>(histogram.counts.size()) * 3);
    double highest = 0;
    for (std::size_t bin = 0; bin < histogram.counts.size(); ++bin) {
        const double left = histogram.low + static_cast<double>(bin) * histogram.width;
        const auto count = static_cast<double>(histogram.counts[bin]);
        if (bin == 0)
            outline << QPointF(left, 0);
        else
            dividers << QPointF(left, static_cast<double>(histogram.counts[bin - 1]))
                     << QPointF(left, 0) << QPointF(left, count);
        outline << QPointF(left, count) << QPointF(left + histogram.width, count);
        highest = std::max(highest, count);
    }
    if (!outline.isEmpty())
        outline << QPointF(outline.back().x(), 0);
    // A line between an empty bin and its neighbour has no height; dropping those at either end
    // keeps the dividers' line off the axis where no bar stands.
    qsizetype first = 0;
    while (first < dividers.size() && std::min(dividers[first].y(), dividers[first + 2].y()) == 0)
        first += 3;
    qsizetype end = dividers.size();
    while (end > first && std::min(dividers[end - 3].y(), dividers[end - 1].y()) == 0)
        end -= 3;
    dividers = dividers.mid(first, end - first);
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(figures.curve.size()));
    for (const statistics::CurvePoint& point : figures.curve) {
        line << QPointF(point.x, point.y);
        highest = std::max(highest, point.y);
    }
    bars_->replace(outline);
    dividers_->replace(dividers);
    curve_->replace(line);
    const CountAxis counts = CountAxisFor(highest);
    axisY_->setRange(0, counts.top);
    axisY_->setTickCount(counts.ticks);
    view_->setAccessibleDescription(histogram.counts.empty() ? QString() : Description(histogram));
    setCurrentIndex(kChartPage);
}

void HistogramChart::ShowEmpty() {
    bars_->clear();
    dividers_->clear();
    curve_->clear();
    view_->setAccessibleDescription(QString());
    setCurrentIndex(kEmptyPage);
}

QByteArray HistogramChart::PngImage() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view_->grab().save(&buffer, "PNG");
    return bytes;
}
