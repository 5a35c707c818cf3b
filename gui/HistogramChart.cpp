#include "HistogramChart.h"

#include "BarShapes.h"

#include "desktop/Contrast.h"
#include "desktop/MenuItems.h"
#include "desktop/RussianPlural.h"

#include <QAction>
#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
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
#include <iterator>
#include <utility>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kChartPage = 0;
constexpr int kEmptyPage = 1;

// The chart beside the figures in the window's designed size, for labels in a 10-point font.
constexpr QSize kDesignedSize(550, 460);
constexpr qreal kDesignedFontPoints = 10;

// Tick counts over [−1, 1], from one label every 0.2 to one every 1, each step a round number.
constexpr int kTickCounts[] = {11, 6, 5, 3};

// The y axis's title, in the pieces it may be broken into.
QStringList YTitleWords() {
    return {u"число"_s, u"значений"_s, u"в интервале"_s};
}

// Words on as few lines as keep each line within width; a word wider than that has a line of
// its own.
QString WrappedText(const QStringList& words, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    for (const QString& word : words) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines.join(u"<br>"_s);
}

// The bars' and the line's hues; on a field they would not stand out from by 3:1, the shade of
// the hue that does.
constexpr QRgb kBarFill = 0x9ec5e8;
constexpr QRgb kBarEdge = 0x2b5d8c;
constexpr QRgb kCurve = 0xc0392b;
constexpr double kGraphicContrast = 3.0;

QColor Mixed(const QColor& ink, const QColor& field, double inkPart) {
    const auto channel = [&](float a, float b) {
        return static_cast<float>(inkPart * a + (1.0 - inkPart) * b);
    };
    return QColor::fromRgbF(channel(ink.redF(), field.redF()),
                            channel(ink.greenF(), field.greenF()),
                            channel(ink.blueF(), field.blueF()));
}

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
             desktop::CountOf(static_cast<qint64>(*tallest), sampling::kValues));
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
      bars_(new QLineSeries(chart_)), curve_(new QLineSeries()), axisX_(new QValueAxis()),
      axisY_(new QValueAxis()) {
    // bars_ has the chart for parent: the area series filling it does not own it.
    // Numbers on the axes follow the locale, as the list's own numbers do.
    chart_->setLocale(QLocale::system());
    chart_->setLocalizeNumbers(true);

    // The bars are an area series, so that they stand on a numeric axis the expected line can
    // share and have their entry in the legend; the series itself is not drawn, the bars' shapes
    // are, in its place under the expected line. A chart draws its series in the order they were
    // added, each at the same depth.
    barsArea_ = new QAreaSeries(bars_);
    barsArea_->setName(QStringLiteral("значения"));
    barsArea_->setOpacity(0);
    curve_->setName(QStringLiteral("ожидаемое"));
    barShapes_ = new BarShapes(chart_, barsArea_);
    const QList<QGraphicsItem*> beforeBars = chart_->childItems();
    chart_->addSeries(barsArea_);
    for (const QGraphicsItem* item : chart_->childItems())
        if (!beforeBars.contains(item))
            barShapes_->setZValue(item->zValue());
    chart_->addSeries(curve_);

    axisX_->setRange(-1, 1);
    axisX_->setTickCount(11);
    axisX_->setLabelFormat(QStringLiteral("%.1f"));
    axisX_->setTitleText(QStringLiteral("значение"));
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    axisY_->setTitleText(YTitleWords().join(u' '));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(barsArea_), static_cast<QAbstractSeries*>(curve_)}) {
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    chart_->legend()->setAlignment(Qt::AlignBottom);
    connect(chart_, &QChart::plotAreaChanged, this, &HistogramChart::FitAxisTexts);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { barShapes_->PlotAreaChanged(); });

    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(QStringLiteral("Гистограмма значений списка"));
    auto* save = new QAction(QStringLiteral("Со&хранить изображение…"), view_);
    connect(save, &QAction::triggered, this, &HistogramChart::saveImageRequested);
    view_->addAction(save);
    // The view's actions, in a menu of their own each time, which screen readers can read again.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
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
    FollowPalette();
    ShowEmpty();
}

// A palette reaches the chart when the desktop's theme changes while the window is open, too.
void HistogramChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        FollowPalette();
    QStackedWidget::changeEvent(event);
}

// The chart is a field like the list's: the palette's base behind it, its text for the numbers
// and titles, and lines between the two for the grid and the axes.
void HistogramChart::FollowPalette() {
    const QColor field = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    chart_->setBackgroundBrush(field);
    chart_->legend()->setLabelColor(text);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(Mixed(text, field, 0.4));
        axis->setGridLineColor(Mixed(text, field, 0.15));
    }
    const QColor fill = desktop::StandingOut(QColor(kBarFill), {field}, kGraphicContrast);
    const QColor edge = desktop::StandingOut(QColor(kBarEdge), {field}, kGraphicContrast);
    barsArea_->setColor(fill);
    barsArea_->setBorderColor(edge);
    barShapes_->SetColors(fill, edge);
    barShapes_->SetEdgeWidth(barsArea_->pen().widthF());
    curve_->setPen(QPen(desktop::StandingOut(QColor(kCurve), {field}, kGraphicContrast), 2.5));
}

void HistogramChart::ShowFigures(const statistics::ListFigures& figures) {
    const statistics::Histogram& histogram = figures.histogram;
    // The series holds the outline of the tops, from zero at the left edge to zero at the right,
    // for what reads the chart; the bars' shapes draw it.
    QList<QPointF> outline;
    QList<double> binCounts;
    outline.reserve(static_cast<qsizetype>(histogram.counts.size()) * 2 + 2);
    binCounts.reserve(static_cast<qsizetype>(histogram.counts.size()));
    double highest = 0;
    for (std::size_t bin = 0; bin < histogram.counts.size(); ++bin) {
        const double left = histogram.low + static_cast<double>(bin) * histogram.width;
        const auto count = static_cast<double>(histogram.counts[bin]);
        if (bin == 0)
            outline << QPointF(left, 0);
        outline << QPointF(left, count) << QPointF(left + histogram.width, count);
        binCounts << count;
        highest = std::max(highest, count);
    }
    if (!outline.isEmpty())
        outline << QPointF(outline.back().x(), 0);
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(figures.curve.size()));
    for (const statistics::CurvePoint& point : figures.curve) {
        line << QPointF(point.x, point.y);
        highest = std::max(highest, point.y);
    }
    bars_->replace(outline);
    barShapes_->SetBars(histogram.low, histogram.width, std::move(binCounts));
    curve_->replace(line);
    const CountAxis counts = CountAxisFor(highest);
    axisY_->setRange(0, counts.top);
    axisY_->setTickCount(counts.ticks);
    view_->setAccessibleDescription(histogram.counts.empty() ? QString() : Description(histogram));
    setCurrentIndex(kChartPage);
}

void HistogramChart::ShowEmpty() {
    bars_->clear();
    barShapes_->SetBars(0, 0, {});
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

QSize HistogramChart::sizeHint() const {
    QFont designed = axisX_->labelsFont();
    designed.setPointSizeF(kDesignedFontPoints);
    const qreal grown =
        QFontMetricsF(axisX_->labelsFont()).height() / QFontMetricsF(designed).height();
    return (QSizeF(kDesignedSize) * std::max(1.0, grown)).toSize();
}

// The chart writes a label that is wider than its room between two ticks as "-...", and a title
// longer than its axis likewise. Where the plot is too small for the font, the x axis has fewer
// labels at rounder steps, and the y axis's title takes more lines.
void HistogramChart::FitAxisTexts(const QRectF& plotArea) {
    const QFontMetricsF labels(axisX_->labelsFont());
    const qreal labelWidth = labels.horizontalAdvance(chart_->locale().toString(-0.8, 'f', 1)) +
                             2 * labels.averageCharWidth();
    int ticks = kTickCounts[std::size(kTickCounts) - 1];
    for (const int count : kTickCounts)
        if (plotArea.width() / (count - 1) >= labelWidth) {
            ticks = count;
            break;
        }
    if (axisX_->tickCount() != ticks)
        axisX_->setTickCount(ticks);

    const QFontMetricsF titles(axisY_->titleFont());
    const QString title =
        WrappedText(YTitleWords(), titles, plotArea.height() - 2 * titles.averageCharWidth());
    if (axisY_->titleText() != title)
        axisY_->setTitleText(title);
}
