// The histogram window linked into the program that opens it.
#include "ListHistogram.h"
#include "histogram.h"

std::unique_ptr<ListHistogram> MakeListHistogram(const QPlainTextEdit* list) {
    return std::make_unique<THistogramForm>(list);
}
