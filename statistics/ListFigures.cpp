#include "ListFigures.h"

#include "Kolmogorov.h"
#include "ListValues.h"
#include "Sorting.h"

#include <limits>
#include <utility>

namespace statistics {

ListFigures FiguresOfList(std::u16string_view text, char16_t separator) {
    ListValues list = ReadListValues(text, separator);
    ListFigures figures = FiguresOfValues(std::move(list.values));
    figures.leftOut = list.leftOut;
    return figures;
}

ListFigures FiguresOfValues(std::vector<double> values) {
    SortAscending(values);
    ListFigures figures;
    figures.summary = Summarise(values);
    if (values.empty()) {
        figures.d = figures.p = std::numeric_limits<double>::quiet_NaN();
        return figures;
    }
    const TruncatedNormal& distribution = ListedDistribution();
    figures.histogram = MakeHistogram(values, distribution);
    figures.curve = ExpectedCurve(figures.histogram, distribution, values.size(),
                                  CurvePointsPerBin(figures.histogram.counts.size()));
    figures.d = KsDistance(values, distribution);
    figures.p = KsPValue(values.size(), figures.d);
    return figures;
}

} // namespace statistics
