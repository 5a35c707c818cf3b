#pragma once

#include "Histogram.h"
#include "Summary.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace statistics {

// Everything the histogram window shows of a list, measured against the distribution the
// program lists (ListedDistribution).
struct ListFigures {
    std::size_t leftOut = 0;
    Summary summary;
    // Empty, and D and p not numbers, when the list holds no value.
    Histogram histogram;
    std::vector<CurvePoint> curve;
    double d = 0;
    double p = 0;
};

// The expected line's points between neighbouring bars' centres: eight for the fewest bars, fewer
// as the bars narrow, so that the points stand about as far apart whatever the number of bars,
// an eightieth to a sixtieth of [-1, 1]. Closer points would not move the line on screen by a
// pixel, but each one costs the chart's outline and paint again.
constexpr int kCurvePoints = 80;
constexpr int CurvePointsPerBin(std::size_t bins) {
    return bins >= kCurvePoints ? 1
                                : kCurvePoints / static_cast<int>(std::max<std::size_t>(bins, 1));
}

// The figures of a list's text, read as ReadListValues reads it.
ListFigures FiguresOfList(std::u16string_view text, char16_t separator);

// The figures of a list's values, in any order, where nothing was left out.
ListFigures FiguresOfValues(std::vector<double> values);

} // namespace statistics
