// The histogram window's first open, as a user meets it: each iteration a fresh process
// (histogram_first_open) on an X server of the benchmark's own, from the main window's handler to
// the chart's first paint, with the list of 1,000 values. On Linux that open loads the window's
// plugin and Qt Charts. The counter gives the median over the iterations.
#include "XSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The child's figure, or a negative number when it failed.
double FirstOpenMs(const std::string& command) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return -1;
    double milliseconds = -1;
    if (std::fscanf(child, "%lf", &milliseconds) != 1)
        milliseconds = -1;
    return pclose(child) == 0 ? milliseconds : -1;
}

void BM_HistogramFirstOpen(benchmark::State& state) {
    if (const std::optional<std::string> error = XSession::Start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    const std::string command = std::string(KALVETRA_HISTOGRAM_FIRST_OPEN) + " " +
                                std::to_string(state.range(0)) + " 2>/dev/null";
    std::vector<double> times;
    for (auto _ : state) {
        const double milliseconds = FirstOpenMs(command);
        if (milliseconds < 0) {
            state.SkipWithError("the histogram window did not open and paint");
            return;
        }
        times.push_back(milliseconds);
        state.SetIterationTime(milliseconds / 1000);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_HistogramFirstOpen)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
