#include "Histogram.h"

#include <algorithm>
#include <cmath>

namespace statistics {

namespace {

double Quantile(const std::vector<double>& sorted, double p) {
    const double at = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

double Edge(const Histogram& histogram, std::size_t i) {
    return histogram.low + static_cast<double>(i) * histogram.width;
}

} // namespace

int BinCount(const std::vector<double>& sorted, double low, double high) {
    if (sorted.size() < 2)
        return kFewestBins;
    const double iqr = Quantile(sorted, 0.75) - Quantile(sorted, 0.25);
    const double width = 2 * iqr / std::cbrt(static_cast<double>(sorted.size()));
    if (!(width > 0))
        return kFewestBins;
    const double bins = std::ceil((high - low) / width);
    return static_cast<int>(std::clamp(bins, double{kFewestBins}, double{kMostBins}));
}

Histogram MakeHistogram(const std::vector<double>& sorted, const TruncatedNormal& distribution) {
    Histogram histogram;
    histogram.low = distribution.Low();
    histogram.high = distribution.High();
    const int bins = BinCount(sorted, histogram.low, histogram.high);
    histogram.width = (histogram.high - histogram.low) / bins;
    // The values are sorted: a bin's count is how far apart its edges fall among them, found by
    // bisection rather than by placing every value.
    histogram.counts.assign(static_cast<std::size_t>(bins), 0);
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), histogram.low);
    const auto last = std::upper_bound(first, sorted.end(), histogram.high);
    histogram.outside = static_cast<std::size_t>((first - sorted.begin()) + (sorted.end() - last));
    auto from = first;
    for (std::size_t bin = 0; bin < histogram.counts.size(); ++bin) {
        const auto to = bin + 1 == histogram.counts.size()
                            ? last
                            : std::lower_bound(from, last, Edge(histogram, bin + 1));
        histogram.counts[bin] = static_cast<std::size_t>(to - from);
        from = to;
    }
    const auto n = static_cast<double>(sorted.size());
    histogram.expected.reserve(histogram.counts.size());
    for (int i = 0; i < bins; ++i) {
        const auto bin = static_cast<std::size_t>(i);
        histogram.expected.push_back(n * (distribution.Cdf(Edge(histogram, bin + 1)) -
                                          distribution.Cdf(Edge(histogram, bin))));
    }
    return histogram;
}

std::vector<CurvePoint> ExpectedCurve(const Histogram& histogram,
                                      const TruncatedNormal& distribution, std::size_t n,
                                      int pointsPerBin) {
    const double half = histogram.width / 2;
    const double first = histogram.low + half;
    const int steps = static_cast<int>(histogram.counts.size() - 1) * pointsPerBin;
    std::vector<CurvePoint> curve;
    curve.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double x = first + histogram.width * i / pointsPerBin;
        curve.push_back({x, static_cast<double>(n) *
                                (distribution.Cdf(x + half) - distribution.Cdf(x - half))});
    }
    return curve;
}

} // namespace statistics
