// Throughput of the number text over the program's own deviates.
#include "sampling/Generator.h"
#include "sampling/NormalDeviate.h"
#include "sampling/NumberText.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<double> Deviates(std::size_t count) {
    sampling::Generator generator{20261214u};
    std::vector<double> values;
    while (values.size() < count)
        if (const double x = sampling::DrawValue(generator); sampling::IsListable(x))
            values.push_back(x);
    return values;
}

void BM_NumberLines(benchmark::State& state) {
    const std::vector<double> values = Deviates(17000);
    std::string text;
    for (auto _ : state) {
        text.clear();
        for (const double x : values) {
            sampling::AppendNumberLine(text, x, ",");
            text.push_back('\n');
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_NumberLines)->Unit(benchmark::kMillisecond);

} // namespace
