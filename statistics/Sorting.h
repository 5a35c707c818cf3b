#pragma once

#include <vector>

namespace statistics {

// Sorts finite values in ascending order, −0 before +0. A radix sort: the order of a random list
// costs std::sort a mispredicted branch per comparison, most of the figures' time for a long list.
void SortAscending(std::vector<double>& values);

} // namespace statistics
