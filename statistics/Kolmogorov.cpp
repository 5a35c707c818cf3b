#include "Kolmogorov.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace statistics {

namespace {

constexpr double kScale = 1e140;
constexpr int kScaleExponent = 140;

using Matrix = std::vector<double>;

void Multiply(const Matrix& a, const Matrix& b, Matrix& product, int m) {
    std::fill(product.begin(), product.end(), 0.0);
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < m; ++k) {
            const double aik = a[i * m + k];
            if (aik == 0)
                continue;
            for (int j = 0; j < m; ++j)
                product[i * m + j] += aik * b[k * m + j];
        }
}

// power = a^n, with its decimal exponent kept apart so that it neither overflows nor
// underflows for large n.
void Power(const Matrix& a, int m, std::size_t n, Matrix& power, int& exponent) {
    if (n == 1) {
        power = a;
        exponent = 0;
        return;
    }
    Power(a, m, n / 2, power, exponent);
    Matrix square(power.size());
    Multiply(power, power, square, m);
    exponent *= 2;
    if (n % 2 == 0)
        power.swap(square);
    else
        Multiply(a, square, power, m);
    if (power[(m / 2) * m + m / 2] > kScale) {
        for (double& entry : power)
            entry /= kScale;
        exponent += kScaleExponent;
    }
}

// P(D_n < d), after Marsaglia, Tsang and Wang (2003).
double ExactCdf(std::size_t n, double d) {
    const double nd = static_cast<double>(n) * d;
    const int k = static_cast<int>(nd) + 1;
    const int m = 2 * k - 1;
    const double h = k - nd;
    Matrix h_matrix(static_cast<std::size_t>(m) * m);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            h_matrix[i * m + j] = i - j + 1 < 0 ? 0 : 1;
    for (int i = 0; i < m; ++i) {
        h_matrix[i * m] -= std::pow(h, i + 1);
        h_matrix[(m - 1) * m + i] -= std::pow(h, m - i);
    }
    if (2 * h - 1 > 0)
        h_matrix[(m - 1) * m] += std::pow(2 * h - 1, m);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            for (int g = 1; g <= i - j + 1; ++g)
                h_matrix[i * m + j] /= g;
    Matrix q;
    int exponent = 0;
    Power(h_matrix, m, n, q, exponent);
    double s = q[(k - 1) * m + k - 1];
    for (std::size_t i = 1; i <= n; ++i) {
        s = s * static_cast<double>(i) / static_cast<double>(n);
        if (s < 1 / kScale) {
            s *= kScale;
            exponent -= kScaleExponent;
        }
    }
    return s * std::pow(10.0, exponent);
}

// P(K > x) for Kolmogorov's limit law. Its two series converge quickly on either side of 1.
double LimitSurvival(double x) {
    if (x <= 0)
        return 1;
    if (x < 1) {
        const double factor = -std::numbers::pi * std::numbers::pi / (8 * x * x);
        double cdf = 0;
        for (int k = 1; k <= 20; ++k)
            cdf += std::exp(factor * (2 * k - 1) * (2 * k - 1));
        return 1 - std::sqrt(2 * std::numbers::pi) / x * cdf;
    }
    double survival = 0;
    for (int k = 1; k <= 20; ++k)
        survival += (k % 2 == 1 ? 2 : -2) * std::exp(-2.0 * k * k * x * x);
    return survival;
}

} // namespace

// The CDF costs more than anything else per value, and D is decided by a few values only. The
// CDF rises with x, so in a run of sorted values from a to b no gap exceeds (b + 1)/n − F(x_a)
// or F(x_b) − a/n. The ends of every run are measured first; a run whose bound stays below the
// largest gap found by then, by more than the CDF's rounding could ever make up, has its inner
// values skipped. Every gap that could be the largest is still computed as a value's own, so D
// is the same number, to the last bit, as from every value.
double KsDistance(const std::vector<double>& sorted, const TruncatedNormal& distribution) {
    constexpr std::size_t kRun = 16;
    constexpr double kCdfRounding = 1e-9;
    const std::size_t size = sorted.size();
    const auto n = static_cast<double>(size);
    double d = 0;
    const auto gapAt = [&](std::size_t i, double cdf) {
        d = std::max({d, static_cast<double>(i + 1) / n - cdf, cdf - static_cast<double>(i) / n});
    };
    std::vector<double> firstCdf;
    std::vector<double> lastCdf;
    firstCdf.reserve(size / kRun + 1);
    lastCdf.reserve(size / kRun + 1);
    for (std::size_t a = 0; a < size; a += kRun) {
        const std::size_t b = std::min(a + kRun, size) - 1;
        firstCdf.push_back(distribution.Cdf(sorted[a]));
        lastCdf.push_back(b == a ? firstCdf.back() : distribution.Cdf(sorted[b]));
        gapAt(a, firstCdf.back());
        gapAt(b, lastCdf.back());
    }
    for (std::size_t a = 0, run = 0; a < size; a += kRun, ++run) {
        const std::size_t b = std::min(a + kRun, size) - 1;
        const double bound = std::max(static_cast<double>(b + 1) / n - firstCdf[run],
                                      lastCdf[run] - static_cast<double>(a) / n);
        if (bound + kCdfRounding < d)
            continue;
        for (std::size_t i = a + 1; i < b; ++i)
            gapAt(i, distribution.Cdf(sorted[i]));
    }
    return d;
}

double KsPValue(std::size_t n, double d) {
    const auto size = static_cast<double>(n);
    // D_n is never below 1/(2n) and never reaches 1 for a continuous distribution.
    if (d <= 0.5 / size)
        return 1;
    if (d >= 1)
        return 0;
    if (n > kExactKsUpTo) {
        const double root = std::sqrt(size);
        const double x = root * d;
        return std::clamp(LimitSurvival(x + 1 / (6 * root) + (x - 1) / (4 * size)), 0.0, 1.0);
    }
    const double s = size * d * d;
    if (s > 7.24 || (s > 3.76 && n > 99))
        return 2 * std::exp(-(2.000071 + 0.331 / std::sqrt(size) + 1.409 / size) * s);
    return std::clamp(1 - ExactCdf(n, d), 0.0, 1.0);
}

} // namespace statistics
