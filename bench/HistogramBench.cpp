// A redraw of the histogram window for the longest list the program can give, 17,289 values:
// reading the list's text, the figures, and the chart and figures shown again, on the offscreen
// platform. The figures alone are measured too.
#include "desktop/DecimalSeparator.h"
#include "sampling/NumberText.h"
#include "statistics/ListFigures.h"
#include "windows/histogram.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <random>
#include <string>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kLongestList = 17289;

// Normal values with deviation 0.3 kept to [−1, 1], written as the list writes them.
std::string ListText(int count) {
    std::mt19937_64 engine(17289);
    std::normal_distribution<double> normal(0.0, 0.3);
    std::string text;
    for (int listed = 0; listed < count;) {
        const double x = normal(engine);
        if (x < -1 || x > 1)
            continue;
        sampling::AppendNumberLine(text, x, desktop::DecimalSeparator());
        text.push_back('\n');
        ++listed;
    }
    return text;
}

// The figures of the list's text as the histogram window reads it: UTF-16, one value a line.
void BM_ListFigures(benchmark::State& state) {
    const std::u16string text =
        QString::fromStdString(ListText(static_cast<int>(state.range(0)))).toStdU16String();
    const char16_t separator =
        QString::fromStdString(desktop::DecimalSeparator()).front().unicode();
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics::FiguresOfList(text, separator));
}
BENCHMARK(BM_ListFigures)->Arg(10)->Arg(1000)->Arg(kLongestList)->Unit(benchmark::kMillisecond);

// One change of the list: the queued redraw, then the window painted as it now is. The window
// follows a list as it follows the main window's; each redraw rewrites its figures, which is how
// the benchmark knows that every change was redrawn.
void BM_HistogramRedraw(benchmark::State& state) {
    QPlainTextEdit list;
    list.setPlainText(QString::fromStdString(ListText(static_cast<int>(state.range(0)))));
    THistogramForm histogram(&list);
    const auto* figures = histogram.findChild<QTextEdit*>(u"Memo_figures"_s);
    if (figures == nullptr) {
        state.SkipWithError("the histogram window has no figures");
        return;
    }
    std::int64_t redraws = 0;
    QObject::connect(figures, &QTextEdit::textChanged, [&redraws] { ++redraws; });
    histogram.show();
    histogram.ListChanged(PressedList{2, static_cast<std::int32_t>(state.range(0))});
    QCoreApplication::processEvents();
    if (!figures->toPlainText().startsWith(u"n = %1\n"_s.arg(state.range(0)))) {
        state.SkipWithError("the histogram does not show the list");
        return;
    }
    redraws = 0;
    for (auto _ : state) {
        histogram.ListChanged(PressedList{2, static_cast<std::int32_t>(state.range(0))});
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(histogram.grab());
    }
    if (redraws < static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("a change of the list was not redrawn");
}
BENCHMARK(BM_HistogramRedraw)->Arg(10)->Arg(kLongestList)->Unit(benchmark::kMillisecond);

} // namespace
