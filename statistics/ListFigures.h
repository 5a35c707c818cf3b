#pragma once

#include "Histogram.h"
#include "Summary.h"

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

constexpr int kCurvePointsPerBin = 8;

// The figures of a list's text, read as ReadListValues reads it.
ListFigures FiguresOfList(std::u16string_view text, char16_t separator);

} // namespace statistics
