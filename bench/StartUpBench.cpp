// The program's start against a bare Qt window's, on an X server of the benchmark's own (Xvfb with
// openbox): from the launch to the first window mapped on screen, and the memory a second after
// the launch. Each iteration starts both, the bare window first in one and second in the next, so
// that both meet the machine alike; the counters give the medians over all iterations and their
// ratios. The time Google Benchmark reports is the program's.
//
// With KALVETRA_STARTUP_AGAINST naming another build of a program, that program takes the bare
// window's place: a build with a mechanism against the same build without it, paired in one run.
// KALVETRA_STARTUP_PROGRAM names the program started in place of the build's own, so that both of
// a pair can be copies side by side in one folder: two copies of one build, in the build folder and
// elsewhere, differ by a tenth of a megabyte.
// The counters *_p are then the sign test's two-sided p-values over the pairs, the chance of a
// split at least as uneven as the one seen were neither build the faster (or the smaller).
#include "XSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MiB(long kiB) {
    return static_cast<double>(kiB) / 1024;
}

struct Starts {
    std::vector<double> milliseconds;
    std::vector<double> residentMiB;
    std::vector<double> proportionalMiB;
    std::vector<double> privateMiB;
    std::vector<double> peakMiB;

    void Add(const XSession::Launch& launch) {
        milliseconds.push_back(std::chrono::duration<double, std::milli>(launch.toMapped).count());
        residentMiB.push_back(MiB(launch.residentKiB));
        proportionalMiB.push_back(MiB(launch.proportionalKiB));
        privateMiB.push_back(MiB(launch.privateKiB));
        peakMiB.push_back(MiB(launch.peakKiB));
    }
};

// The sign test over pairs: of the pairs that differ, how many went each way, and how likely a
// split at least that uneven is when either way is as likely as the other.
double SignTestP(const std::vector<double>& a, const std::vector<double>& b) {
    int lower = 0;
    int higher = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i])
            ++lower;
        else if (a[i] > b[i])
            ++higher;
    }
    const int n = lower + higher;
    const int fewer = std::min(lower, higher);
    double tail = 0;
    for (int k = 0; k <= fewer; ++k)
        tail += std::exp(std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1) -
                         n * std::log(2.0));
    return std::min(1.0, 2 * tail);
}

void Report(benchmark::State& state, const char* name, const std::vector<double>& bare,
            const std::vector<double>& program) {
    const std::string field(name);
    const double bareMedian = Median(bare);
    const double programMedian = Median(program);
    state.counters["bare_" + field] = bareMedian;
    state.counters["program_" + field] = programMedian;
    state.counters[field + "_ratio"] = programMedian / bareMedian;
    state.counters[field + "_p"] = SignTestP(program, bare);
}

std::string FromEnvironment(const char* name, const char* otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : otherwise;
}

void BM_StartUpBesideBareWindow(benchmark::State& state, const char* builtProgram) {
    if (const std::optional<std::string> error = XSession::Start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    const std::string beside = FromEnvironment("KALVETRA_STARTUP_AGAINST", KALVETRA_BARE_WINDOW);
    const std::string program = FromEnvironment("KALVETRA_STARTUP_PROGRAM", builtProgram);
    XSession& session = XSession::Get();
    Starts bare;
    Starts started;
    bool bareFirst = true;
    for (auto _ : state) {
        std::string error;
        std::optional<XSession::Launch> bareLaunch;
        std::optional<XSession::Launch> programLaunch;
        if (bareFirst)
            bareLaunch = session.LaunchProgram(beside, error);
        if (error.empty())
            programLaunch = session.LaunchProgram(program, error);
        if (!bareFirst && error.empty())
            bareLaunch = session.LaunchProgram(beside, error);
        if (!bareLaunch || !programLaunch) {
            state.SkipWithError(error.c_str());
            return;
        }
        bareFirst = !bareFirst;
        bare.Add(*bareLaunch);
        started.Add(*programLaunch);
        state.SetIterationTime(std::chrono::duration<double>(programLaunch->toMapped).count());
    }
    Report(state, "ms", bare.milliseconds, started.milliseconds);
    Report(state, "RSS_MiB", bare.residentMiB, started.residentMiB);
    Report(state, "PSS_MiB", bare.proportionalMiB, started.proportionalMiB);
    Report(state, "USS_MiB", bare.privateMiB, started.privateMiB);
    state.counters["bare_peak_MiB"] = Median(bare.peakMiB);
    state.counters["program_peak_MiB"] = Median(started.peakMiB);
}

// Project1 as a user starts it, the command line that becomes the GUI program, and the
// GUI program itself.
BENCHMARK_CAPTURE(BM_StartUpBesideBareWindow, Project1, KALVETRA_PROJECT1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpBesideBareWindow, GuiProgram, KALVETRA_GUI_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
