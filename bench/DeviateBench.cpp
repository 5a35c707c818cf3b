// The longest list's 17,289 values computed with the program's deviate, every operation rounded
// once and the log its own, against the same values with the log from the C library's logl, as
// 1.0.0 computed them (kept here only, for the comparison), and with the program's extended type
// doing all the arithmetic, as it does where long double is not the x87's format.
#include "sampling/Generator.h"
#include "sampling/ListSearch.h"
#include "sampling/NormalDeviate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// The seed of the longest list the even seeds reach: its first 17,289 values are the list.
constexpr std::uint32_t kLongestSeed = 0x80D55310u;
constexpr int kLongestCount = 17289;

double LoglValue(std::uint32_t first, std::uint64_t n) {
    const long double u = 2.0L * (static_cast<long double>(first) * 0x1p-32L) - 1.0L;
    const long double s = static_cast<long double>(n) * 0x1p-62L;
    return static_cast<double>(0.0L + 0.3L * u * std::sqrt(-2.0L * std::log(s) / s));
}

double PortableValue(std::uint32_t first, std::uint32_t second) {
    return sampling::ToDouble(sampling::PortableDeviateFromPair(first, second, sampling::kMean,
                                                                sampling::kStandardDeviation));
}

// The list's values with a deviate of the given kind, drawn as DrawValue draws them.
template <class Value> double DrawList(Value value) {
    sampling::Generator generator{kLongestSeed};
    double sum = 0;
    for (int i = 0; i < kLongestCount; ++i) {
        for (;;) {
            const std::uint32_t first = generator.NextState();
            const std::uint32_t second = generator.NextState();
            if (sampling::SquareSum(first, second) < sampling::kSquareSumBound) {
                sum += value(first, second);
                break;
            }
        }
    }
    return sum;
}

void BM_LongestListValues(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawList(sampling::PairValue));
}
BENCHMARK(BM_LongestListValues)->Unit(benchmark::kMicrosecond);

void BM_LongestListValuesWithLogl(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawList([](std::uint32_t first, std::uint32_t second) {
            return LoglValue(first, sampling::SquareSum(first, second));
        }));
}
BENCHMARK(BM_LongestListValuesWithLogl)->Unit(benchmark::kMicrosecond);

void BM_LongestListValuesPortable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawList(PortableValue));
}
BENCHMARK(BM_LongestListValuesPortable)->Unit(benchmark::kMicrosecond);

// The whole search for the list, as the program runs it.
void BM_FindLongestList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sampling::FindList(kLongestSeed, kLongestCount));
}
BENCHMARK(BM_FindLongestList)->Unit(benchmark::kMicrosecond);

} // namespace
