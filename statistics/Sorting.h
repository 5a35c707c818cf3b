#pragma once

#include <vector>

namespace statistics {

// Sorts finite values in ascending order, −0 before +0. The values are dealt into as many buckets
// of equal width between the least and the greatest, in one pass, and each bucket, a value or two
// for a list spread as the listed law spreads it, is sorted on its own: a comparison sort of the
// whole random list costs a mispredicted branch per comparison, and a radix sort eight passes.
// Values bunched into one bucket are still sorted in n log n.
void SortAscending(std::vector<double>& values);

} // namespace statistics
