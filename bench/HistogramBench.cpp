// A redraw of the histogram window for the longest list the program can give, 17,289 values: the
// figures, and the chart and figures shown again, on the offscreen platform. A press's list comes
// with its values; a list edited by hand is read from its text. The figures alone are measured
// too, and the redraw with the bars as Qt Charts would draw them itself.
#include "desktop/DecimalSeparator.h"
#include "gui/BarShapes.h"
#include "gui/histogram.h"
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"
#include "statistics/ListFigures.h"

#include <benchmark/benchmark.h>

#include <QAreaSeries>
#include <QChartView>
#include <QCoreApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kLongestList = 17289;
// The generator state whose press lists the longest list.
constexpr std::uint32_t kLongestListSeed = 0x80D55310;

// A press's list for that state, as the main window keeps it: its text and its values.
struct Pressed {
    std::string text;
    PressedList press;
};

std::optional<Pressed> Press(int count) {
    const sampling::ListOutcome outcome = sampling::FindList(kLongestListSeed, count);
    if (!outcome.listed)
        return std::nullopt;
    return Pressed{
        sampling::ListText(outcome.values, desktop::DecimalSeparator()),
        {kLongestListSeed, count,
         std::make_shared<const std::vector<double>>(sampling::ListedValues(outcome.values))}};
}

// The figures of the list's text as the histogram window reads a list edited by hand: UTF-16, one
// value a line.
void BM_ListFigures(benchmark::State& state) {
    const std::optional<Pressed> pressed = Press(static_cast<int>(state.range(0)));
    if (!pressed) {
        state.SkipWithError("no such list");
        return;
    }
    const std::u16string text = QString::fromStdString(pressed->text).toStdU16String();
    const char16_t separator =
        QString::fromStdString(desktop::DecimalSeparator()).front().unicode();
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics::FiguresOfList(text, separator));
}
BENCHMARK(BM_ListFigures)->Arg(10)->Arg(1000)->Arg(kLongestList)->Unit(benchmark::kMillisecond);

// The bars drawn by Qt Charts itself, as its area series draws them, in place of the window's
// own shapes: what the shapes are measured against. False when the chart is not as expected.
bool DrawBarsAsAreaSeries(THistogramForm& histogram) {
    auto* view = histogram.findChild<QChartView*>();
    if (view == nullptr)
        return false;
    bool area = false;
    bool shapes = false;
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* bars = qobject_cast<QAreaSeries*>(series)) {
            bars->setOpacity(1);
            area = true;
        }
    for (QGraphicsItem* item : view->chart()->childItems())
        if (auto* bars = dynamic_cast<BarShapes*>(item)) {
            bars->hide();
            shapes = true;
        }
    return area && shapes;
}

enum class Bars { OwnShapes, AreaSeries };

// One change of the list: the queued redraw, then the window painted as it now is. The window
// follows a list as it follows the main window's; each redraw rewrites its figures, which is how
// the benchmark knows that every change was redrawn. The list is a press's, or, with the press
// forgotten, one edited by hand.
void HistogramRedraw(benchmark::State& state, bool editedByHand, Bars bars = Bars::OwnShapes) {
    const std::optional<Pressed> pressed = Press(static_cast<int>(state.range(0)));
    if (!pressed) {
        state.SkipWithError("no such list");
        return;
    }
    QPlainTextEdit list;
    list.setPlainText(QString::fromStdString(pressed->text));
    std::optional<PressedList> madeBy;
    if (!editedByHand)
        madeBy = pressed->press;
    THistogramForm histogram(&list);
    if (bars == Bars::AreaSeries && !DrawBarsAsAreaSeries(histogram)) {
        state.SkipWithError("the chart has no area series or no bar shapes");
        return;
    }
    const auto* figures = histogram.findChild<QTextEdit*>(u"Memo_figures"_s);
    if (figures == nullptr) {
        state.SkipWithError("the histogram window has no figures");
        return;
    }
    std::int64_t redraws = 0;
    QObject::connect(figures, &QTextEdit::textChanged, [&redraws] { ++redraws; });
    histogram.show();
    histogram.ListChanged(madeBy);
    QCoreApplication::processEvents();
    if (!figures->toPlainText().startsWith(u"n = %1\n"_s.arg(state.range(0)))) {
        state.SkipWithError("the histogram does not show the list");
        return;
    }
    redraws = 0;
    for (auto _ : state) {
        histogram.ListChanged(madeBy);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(histogram.grab());
    }
    if (redraws < static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("a change of the list was not redrawn");
}

void BM_HistogramRedraw(benchmark::State& state) {
    HistogramRedraw(state, false);
}
BENCHMARK(BM_HistogramRedraw)->Arg(10)->Arg(kLongestList)->Unit(benchmark::kMillisecond);

void BM_HistogramRedrawEditedList(benchmark::State& state) {
    HistogramRedraw(state, true);
}
BENCHMARK(BM_HistogramRedrawEditedList)->Arg(10)->Arg(kLongestList)->Unit(benchmark::kMillisecond);

// A press's redraw with the bars as Qt Charts' antialiased area series draws them.
void BM_HistogramRedrawAreaSeriesBars(benchmark::State& state) {
    HistogramRedraw(state, false, Bars::AreaSeries);
}
BENCHMARK(BM_HistogramRedrawAreaSeriesBars)
    ->Arg(10)
    ->Arg(kLongestList)
    ->Unit(benchmark::kMillisecond);

} // namespace
