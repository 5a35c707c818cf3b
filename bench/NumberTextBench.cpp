// Throughput of the number text over the program's own deviates, and of the library's texts of
// the same values at the same 15 significant digits: std::to_chars, the C library's printf, and
// Qt's QLocale, which also writes the decimal comma.
#include "sampling/Generator.h"
#include "sampling/NormalDeviate.h"
#include "sampling/NumberText.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>

#include <charconv>
#include <cstdio>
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

// Writes the 17,000 values a line each into a text of the given type, one pass per iteration.
template <typename Text, typename AppendLine>
void TimeLines(benchmark::State& state, AppendLine appendLine) {
    const std::vector<double> values = Deviates(17000);
    Text text;
    for (auto _ : state) {
        text.clear();
        for (const double x : values)
            appendLine(text, x);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void BM_NumberLines(benchmark::State& state) {
    TimeLines<std::string>(state, [](std::string& text, double x) {
        sampling::AppendNumberLine(text, x, ",");
        text.push_back('\n');
    });
}
BENCHMARK(BM_NumberLines)->Unit(benchmark::kMillisecond);

void BM_ToCharsLines(benchmark::State& state) {
    TimeLines<std::string>(state, [](std::string& text, double x) {
        char line[32];
        const auto [end, error] =
            std::to_chars(line, line + sizeof line, x, std::chars_format::general, 15);
        text.append(line, end);
        text.push_back('\n');
    });
}
BENCHMARK(BM_ToCharsLines)->Unit(benchmark::kMillisecond);

void BM_PrintfLines(benchmark::State& state) {
    TimeLines<std::string>(state, [](std::string& text, double x) {
        char line[32];
        const int size = std::snprintf(line, sizeof line, "%.15G\n", x);
        text.append(line, static_cast<std::size_t>(size));
    });
}
BENCHMARK(BM_PrintfLines)->Unit(benchmark::kMillisecond);

void BM_QLocaleLines(benchmark::State& state) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    TimeLines<QString>(state, [&russian](QString& text, double x) {
        text += russian.toString(x, 'g', 15);
        text += u'\n';
    });
}
BENCHMARK(BM_QLocaleLines)->Unit(benchmark::kMillisecond);

} // namespace
