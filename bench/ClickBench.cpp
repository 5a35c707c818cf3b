// The whole press of the generate button on the offscreen platform: reading the count, finding
// the list, writing every number line and showing them in the list control.
#include "gui/Unit1.h"
#include "sampling/Generator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <fstream>
#include <string>

#include <unistd.h>

#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main window's controls the press involves, by their object names.
struct MainWindow {
    TForm1 form;
    QLineEdit* count = Control<QLineEdit>("Edit_n");
    QPushButton* generate = Control<QPushButton>("Button_work");
    QPlainTextEdit* list = Control<QPlainTextEdit>("Memo");

    template <class Widget> Widget* Control(const char* name) {
        auto* control = form.findChild<Widget*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("the main window has no %s", name);
        return control;
    }

    // Every line of the list ends with a line break, so the empty block after the last is no line.
    std::size_t ListLines() const {
        const QTextDocument* text = list->document();
        const int blocks = text->blockCount();
        return static_cast<std::size_t>(text->lastBlock().text().isEmpty() ? blocks - 1 : blocks);
    }
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Even seeds reach every count up to the longest run of the whole cycle; a fresh seed per press
// keeps the search honest.
std::uint32_t NextEvenSeed() {
    static std::uint32_t seed = 0;
    seed = seed * 2654435761u + 0x9e3779b8u;
    return seed & ~1u;
}

void BM_GenerateClick(benchmark::State& state) {
    sampling::SetSeedClock(&NextEvenSeed);
    MainWindow window;
    window.count->setText(QString::number(state.range(0)));
    for (auto _ : state) {
        window.generate->click();
        benchmark::DoNotOptimize(window.ListLines());
    }
    if (window.ListLines() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the list does not hold the count");
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_GenerateClick)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(17000)
    ->Unit(benchmark::kMillisecond);

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// A thousand presses of a long list: what the process holds afterwards must not keep growing.
void BM_RepeatedLongClicks(benchmark::State& state) {
    MainWindow window;
    window.count->setText(u"15000"_s);
    window.generate->click();
    const double before = ResidentMegabytes();
    for (auto _ : state)
        window.generate->click();
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_RepeatedLongClicks)->Iterations(1000)->Unit(benchmark::kMillisecond);

// A megabyte of digits pasted into the count field: the press must stay quick and list nothing.
void BM_ClickAfterMegabytePaste(benchmark::State& state) {
    MainWindow window;
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    for (auto _ : state) {
        window.count->clear();
        QTest::keyClick(window.count, Qt::Key_V, Qt::ControlModifier);
        window.generate->click();
    }
    if (window.ListLines() != 0)
        state.SkipWithError("a pasted megabyte listed values");
    state.counters["field_chars"] = static_cast<double>(window.count->text().size());
}
BENCHMARK(BM_ClickAfterMegabytePaste)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
