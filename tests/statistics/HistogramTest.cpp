#include "statistics/Histogram.h"
#include "statistics/TruncatedNormal.h"

#include <gtest/gtest.h>

#include <vector>

namespace statistics {
namespace {

// A value on an edge, as the edges themselves work it out, opens the bin above it; the right end
// of the range belongs to the last bin, and what lies beyond either end to none.
TEST(HistogramTest, ValuesOnTheEdgesOpenTheirBins) {
    const TruncatedNormal& distribution = ListedDistribution();
    const double width = (distribution.High() - distribution.Low()) / kFewestBins;
    std::vector<double> sorted = {-1.5};
    for (int edge = 0; edge <= kFewestBins; ++edge)
        sorted.push_back(distribution.Low() + edge * width);
    sorted.push_back(1.5);
    ASSERT_EQ(BinCount(sorted, distribution.Low(), distribution.High()), kFewestBins);
    const Histogram histogram = MakeHistogram(sorted, distribution);
    std::vector<std::size_t> counts(kFewestBins, 1);
    counts.back() = 2;
    EXPECT_EQ(histogram.counts, counts);
    EXPECT_EQ(histogram.outside, 2u);
}

} // namespace
} // namespace statistics
