// The figures of lists, p-values and truncated normal laws against values worked out once with
// SciPy and NumPy (tools/statistics-figures.py, which names the command that wrote the table).
#include "statistics/Kolmogorov.h"
#include "statistics/ListFigures.h"
#include "statistics/TruncatedNormal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace statistics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ListCase {
    const char* name;
    const char* text;
    std::size_t n;
    double mean, sd, min, max;
    std::vector<std::size_t> counts;
    std::vector<double> expected;
    std::size_t outside;
    double d, p;
};

struct PValueCase {
    std::size_t n;
    double d, p;
};

struct TruncatedCase {
    double mu, sigma, low, high;
    double mean, variance;
    std::vector<double> x, cdf, density;
};

#include "ScipyFigures.inc"

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const PValueCase& c, std::ostream* out) {
    *out << "n=" << c.n << " d=" << c.d;
}
void PrintTo(const TruncatedCase& c, std::ostream* out) {
    *out << "N(" << c.mu << ", " << c.sigma << ") on [" << c.low << ", " << c.high << "]";
}

// The tables' lists are ASCII.
std::u16string Utf16(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

void ExpectSameOrBothMissing(double actual, double expected, double tolerance) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_NEAR(actual, expected, tolerance);
}

// Exact below the switch (SciPy is exact up to 140 values and within about 1e-5 beyond); the
// corrected limit above it differs from the exact law by less than 3e-5.
double PValueTolerance(std::size_t n) {
    return n <= 140 ? 1e-7 : n <= kExactKsUpTo ? 2e-5 : 5e-5;
}

class ListFiguresTest : public testing::TestWithParam<ListCase> {};

TEST_P(ListFiguresTest, MatchesScipy) {
    const ListCase& c = GetParam();
    const ListFigures figures = FiguresOfList(Utf16(c.text), u',');
    EXPECT_EQ(figures.leftOut, 0u);
    EXPECT_EQ(figures.summary.n, c.n);
    EXPECT_NEAR(figures.summary.mean, c.mean, 1e-12);
    ExpectSameOrBothMissing(figures.summary.sd, c.sd, 1e-12);
    EXPECT_EQ(figures.summary.min, c.min);
    EXPECT_EQ(figures.summary.max, c.max);
    EXPECT_EQ(figures.histogram.counts, c.counts);
    EXPECT_EQ(figures.histogram.outside, c.outside);
    ASSERT_EQ(figures.histogram.expected.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(figures.histogram.expected[i], c.expected[i], 1e-9 * c.expected[i]) << i;
    EXPECT_NEAR(figures.d, c.d, 1e-12);
    EXPECT_NEAR(figures.p, c.p, PValueTolerance(c.n));
}

INSTANTIATE_TEST_SUITE_P(Lists, ListFiguresTest, testing::ValuesIn(kListCases));

// The smooth line passes through every bar's expected count, its points never farther apart
// than for the most bars.
TEST_P(ListFiguresTest, CurvePassesThroughTheExpectedCounts) {
    const ListFigures figures = FiguresOfList(Utf16(GetParam().text), u',');
    const auto& expected = figures.histogram.expected;
    const auto perBin = static_cast<std::size_t>(CurvePointsPerBin(expected.size()));
    ASSERT_EQ(figures.curve.size(), (expected.size() - 1) * perBin + 1);
    for (std::size_t bin = 0; bin < expected.size(); ++bin) {
        const CurvePoint& point = figures.curve[bin * perBin];
        EXPECT_NEAR(point.x, -1 + figures.histogram.width * (static_cast<double>(bin) + 0.5),
                    1e-12);
        EXPECT_NEAR(point.y, expected[bin], 1e-9 * expected[bin]);
    }
    EXPECT_LE(figures.curve[1].x - figures.curve[0].x, 2.0 / kMostBins + 1e-12);
}

TEST(ListFiguresTest, AnEmptyListHasNoFigures) {
    const ListFigures figures = FiguresOfList(u"\nслово\n", u',');
    EXPECT_EQ(figures.leftOut, 1u);
    EXPECT_EQ(figures.summary.n, 0u);
    EXPECT_TRUE(figures.histogram.counts.empty());
    EXPECT_TRUE(figures.curve.empty());
    EXPECT_TRUE(std::isnan(figures.d));
    EXPECT_TRUE(std::isnan(figures.p));
}

class PValueTest : public testing::TestWithParam<PValueCase> {};

TEST_P(PValueTest, MatchesScipy) {
    const PValueCase& c = GetParam();
    EXPECT_NEAR(KsPValue(c.n, c.d), c.p, PValueTolerance(c.n));
    if (c.p >= 1e-4 && c.p < 1e-2) {
        EXPECT_NEAR(KsPValue(c.n, c.d) / c.p, 1, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, PValueTest, testing::ValuesIn(kPValueCases));

// Critical values of D at the 5 % level from L. H. Miller, "Table of percentage points of
// Kolmogorov statistics", J. Amer. Statist. Assoc. 51 (1956), 111–121, given to five places.
TEST(PValueTest, PublishedCriticalValuesGiveFivePercent) {
    const struct {
        std::size_t n;
        double d;
    } critical[] = {{10, 0.40925}, {20, 0.29408}, {50, 0.18841}};
    for (const auto& c : critical)
        EXPECT_NEAR(KsPValue(c.n, c.d), 0.05, 1e-4) << "n=" << c.n;
}

// D skips the CDF inside runs of values that cannot hold the largest gap; it must still be the
// very number the gap of every value gives. Lists of the listed law, of a shifted one, which puts
// the largest gap far from the ends of any run, and of one value repeated, whose gaps all tie.
TEST(KsDistanceTest, SameNumberAsEveryValuesGap) {
    const TruncatedNormal& law = ListedDistribution();
    std::mt19937_64 engine(20261214);
    for (const double shift : {0.0, 0.05, 0.4}) {
        for (const std::size_t n : {1u, 2u, 15u, 16u, 17u, 33u, 1000u, 17289u}) {
            std::normal_distribution<double> normal(shift, 0.3);
            std::vector<double> values;
            while (values.size() < n)
                if (const double x = normal(engine); x >= -1 && x <= 1)
                    values.push_back(x);
            std::sort(values.begin(), values.end());
            double everyGap = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double cdf = law.Cdf(values[i]);
                everyGap =
                    std::max({everyGap, static_cast<double>(i + 1) / static_cast<double>(n) - cdf,
                              cdf - static_cast<double>(i) / static_cast<double>(n)});
            }
            EXPECT_EQ(KsDistance(values, law), everyGap) << "n=" << n << " shift=" << shift;
        }
    }
    const std::vector<double> tied(40, 0.1);
    const double cdf = law.Cdf(0.1);
    EXPECT_EQ(KsDistance(tied, law), std::max(1 - cdf, cdf));
}

class TruncatedNormalTest : public testing::TestWithParam<TruncatedCase> {};

TEST_P(TruncatedNormalTest, MatchesScipy) {
    const TruncatedCase& c = GetParam();
    const TruncatedNormal law(c.mu, c.sigma, c.low, c.high);
    EXPECT_NEAR(law.Mean(), c.mean, 1e-12);
    EXPECT_NEAR(law.Variance(), c.variance, 1e-12);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
        EXPECT_NEAR(law.Cdf(c.x[i]), c.cdf[i], 1e-10) << "x=" << c.x[i];
        EXPECT_NEAR(law.Density(c.x[i]), c.density[i], 1e-10 * c.density[i]) << "x=" << c.x[i];
    }
    EXPECT_EQ(law.Cdf(c.low - 1), 0);
    EXPECT_EQ(law.Cdf(c.high + 1), 1);
    EXPECT_EQ(law.Density(c.high + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Laws, TruncatedNormalTest, testing::ValuesIn(kTruncatedCases));

} // namespace
} // namespace statistics
