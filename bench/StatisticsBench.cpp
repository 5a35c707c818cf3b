// The list's figures read and sort the longest list by hand; each is timed here beside the library
// that would otherwise do the job, on the same list, so that the reason for the hand-written code
// stays measurable: std::sort for the sorting, QLocale::toDouble and std::from_chars for reading
// the list's text.
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"
#include "statistics/ListValues.h"
#include "statistics/Sorting.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>
#include <QStringTokenizer>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

// The generator state whose press lists the longest list, 17,289 values.
constexpr std::uint32_t kLongestListSeed = 0x80D55310;
constexpr int kLongestList = 17289;

std::vector<double> LongestList() {
    return sampling::ListedValues(sampling::FindList(kLongestListSeed, kLongestList).values);
}

// The list's text as the window holds it, with the Russian decimal comma.
QString LongestListText() {
    return QString::fromStdString(sampling::ListText(LongestList(), ","));
}

void BM_SortAscending(benchmark::State& state) {
    const std::vector<double> list = LongestList();
    std::vector<double> values;
    for (auto _ : state) {
        values = list;
        statistics::SortAscending(values);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_SortAscending)->Unit(benchmark::kMicrosecond);

void BM_StdSort(benchmark::State& state) {
    const std::vector<double> list = LongestList();
    std::vector<double> values;
    for (auto _ : state) {
        values = list;
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_StdSort)->Unit(benchmark::kMicrosecond);

// A reading that missed a value would be timed for less work than the others.
void CheckAllRead(benchmark::State& state, std::size_t read) {
    if (read != kLongestList)
        state.SkipWithError("not every value was read");
}

void BM_ReadListValues(benchmark::State& state) {
    const std::u16string text = LongestListText().toStdU16String();
    statistics::ListValues list;
    for (auto _ : state) {
        list = statistics::ReadListValues(text, u',');
        benchmark::DoNotOptimize(list.values.data());
    }
    CheckAllRead(state, list.values.size());
}
BENCHMARK(BM_ReadListValues)->Unit(benchmark::kMicrosecond);

// Qt's own reading: the text split at line feeds, each line read by the Russian locale.
void BM_ReadWithQLocale(benchmark::State& state) {
    const QString text = LongestListText();
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    std::vector<double> values;
    for (auto _ : state) {
        values.clear();
        for (const QStringView line : QStringTokenizer(text, u'\n', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = russian.toDouble(line.trimmed(), &ok);
            if (ok)
                values.push_back(value);
        }
        benchmark::DoNotOptimize(values.data());
    }
    CheckAllRead(state, values.size());
}
BENCHMARK(BM_ReadWithQLocale)->Unit(benchmark::kMicrosecond);

// The C++ library's reading: the text made UTF-8 with a point for the comma, each line read by
// std::from_chars.
void BM_ReadWithFromChars(benchmark::State& state) {
    const QString text = LongestListText();
    std::vector<double> values;
    for (auto _ : state) {
        values.clear();
        std::string utf8 = text.toStdString();
        std::replace(utf8.begin(), utf8.end(), ',', '.');
        const char* p = utf8.data();
        const char* const end = p + utf8.size();
        while (p < end) {
            double value = 0;
            const auto [stop, error] = std::from_chars(p, end, value);
            if (error == std::errc{})
                values.push_back(value);
            p = std::find(stop, end, '\n') + 1;
        }
        benchmark::DoNotOptimize(values.data());
    }
    CheckAllRead(state, values.size());
}
BENCHMARK(BM_ReadWithFromChars)->Unit(benchmark::kMicrosecond);

} // namespace
