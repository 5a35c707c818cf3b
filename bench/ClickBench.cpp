// The whole press of the generate button on the offscreen platform: reading the count, finding
// the list, writing every number line and showing them in the list control.
#include "sampling/Generator.h"
#include "toolkit/TApplication.h"
#include "windows/Unit1.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <sys/resource.h>

namespace {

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
    TForm1 form;
    form.Edit_n->SetText(std::to_string(state.range(0)));
    for (auto _ : state) {
        form.Button_work->Click();
        benchmark::DoNotOptimize(form.Memo->Lines()->Count());
    }
    if (form.Memo->Lines()->Count() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the list does not hold the count");
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_GenerateClick)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(17000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
