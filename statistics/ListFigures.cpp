#include "ListFigures.h"

#include "Kolmogorov.h"
#include "ListValues.h"
#include "Sorting.h"

#include <limits>

namespace statistics {

ListFigures FiguresOfList(std::u16string_view text, char16_t separator) {
    ListValues list = ReadListValues(text, separator);
    SortAscending(list.values);
    ListFigures figures;
    figures.leftOut = list.leftOut;
    figures.summary = Summarise(list.values);
    if (list.values.empty()) {
        figures.d = figures.p = std::numeric_limits<double>::quiet_NaN();
        return figures;
    }
    const TruncatedNormal& distribution = ListedDistribution();
    figures.histogram = MakeHistogram(list.values, distribution);
    figures.curve = ExpectedCurve(figures.histogram, distribution, list.values.size(),
                                  CurvePointsPerBin(figures.histogram.counts.size()));
    figures.d = KsDistance(list.values, distribution);
    figures.p = KsPValue(list.values.size(), figures.d);
    return figures;
}

} // namespace statistics
