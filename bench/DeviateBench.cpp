// The longest list's 17,289 values computed with the program's deviate, in its own extended type
// with its own log, against the same values computed in long double, as the program did before
// on x86 (the x87's operations around the program's log) and as 1.0.0 did (the log from the C
// library's logl): both kept here only, for the comparison (LongDoubleDeviate.h).
#include "LongDoubleDeviate.h"
#include "sampling/Generator.h"
#include "sampling/ListSearch.h"
#include "sampling/NormalDeviate.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The seed of the longest list the even seeds reach: its first 17,289 values are the list.
constexpr std::uint32_t kLongestSeed = 0x80D55310u;
constexpr int kLongestCount = 17289;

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

void BM_LongestListValuesX87(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawList([](std::uint32_t first, std::uint32_t second) {
            const std::uint64_t n = sampling::SquareSum(first, second);
            return long_double_deviate::Value(first, n, long_double_deviate::ProgramLog(n));
        }));
}
BENCHMARK(BM_LongestListValuesX87)->Unit(benchmark::kMicrosecond);

void BM_LongestListValuesWithLogl(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawList([](std::uint32_t first, std::uint32_t second) {
            const std::uint64_t n = sampling::SquareSum(first, second);
            return long_double_deviate::Value(first, n, long_double_deviate::Logl(n));
        }));
}
BENCHMARK(BM_LongestListValuesWithLogl)->Unit(benchmark::kMicrosecond);

// The whole search for the list, as the program runs it.
void BM_FindLongestList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sampling::FindList(kLongestSeed, kLongestCount));
}
BENCHMARK(BM_FindLongestList)->Unit(benchmark::kMicrosecond);

} // namespace
