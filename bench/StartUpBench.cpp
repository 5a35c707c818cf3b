// The program's start against a bare Qt window's, on an X server of the benchmark's own (Xvfb with
// openbox): from the launch to the first window mapped on screen, and the memory a second after
// the launch. Each iteration starts both, the bare window first in one and second in the next, so
// that both meet the machine alike; the counters give the medians over all iterations and their
// ratios. The time Google Benchmark reports is the program's.
#include "XSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Starts {
    std::vector<double> milliseconds;
    std::vector<double> residentMiB;
    std::vector<double> peakMiB;

    void Add(const XSession::Launch& launch) {
        milliseconds.push_back(std::chrono::duration<double, std::milli>(launch.toMapped).count());
        residentMiB.push_back(static_cast<double>(launch.residentKiB) / 1024);
        peakMiB.push_back(static_cast<double>(launch.peakKiB) / 1024);
    }
};

void BM_StartUpBesideBareWindow(benchmark::State& state, const char* program) {
    if (const std::optional<std::string> error = XSession::Start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    XSession& session = XSession::Get();
    Starts bare;
    Starts started;
    bool bareFirst = true;
    for (auto _ : state) {
        std::string error;
        std::optional<XSession::Launch> bareLaunch;
        std::optional<XSession::Launch> programLaunch;
        if (bareFirst)
            bareLaunch = session.LaunchProgram(KALVETRA_BARE_WINDOW, error);
        if (error.empty())
            programLaunch = session.LaunchProgram(program, error);
        if (!bareFirst && error.empty())
            bareLaunch = session.LaunchProgram(KALVETRA_BARE_WINDOW, error);
        if (!bareLaunch || !programLaunch) {
            state.SkipWithError(error.c_str());
            return;
        }
        bareFirst = !bareFirst;
        bare.Add(*bareLaunch);
        started.Add(*programLaunch);
        state.SetIterationTime(std::chrono::duration<double>(programLaunch->toMapped).count());
    }
    const double bareMs = Median(bare.milliseconds);
    const double programMs = Median(started.milliseconds);
    const double bareMiB = Median(bare.residentMiB);
    const double programMiB = Median(started.residentMiB);
    state.counters["bare_ms"] = bareMs;
    state.counters["program_ms"] = programMs;
    state.counters["time_ratio"] = programMs / bareMs;
    state.counters["bare_MiB"] = bareMiB;
    state.counters["program_MiB"] = programMiB;
    state.counters["memory_ratio"] = programMiB / bareMiB;
    state.counters["bare_peak_MiB"] = Median(bare.peakMiB);
    state.counters["program_peak_MiB"] = Median(started.peakMiB);
}

// Project1 as a user starts it, the command line that becomes the windows' program, and the
// windows' program itself.
BENCHMARK_CAPTURE(BM_StartUpBesideBareWindow, Project1, KALVETRA_PROJECT1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpBesideBareWindow, WindowsProgram, KALVETRA_WINDOWS_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
