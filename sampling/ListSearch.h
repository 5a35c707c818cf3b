#pragma once

#include <cstdint>
#include <vector>

namespace sampling {

// What a press of the generate button lists for a seed and a count: exactly the values the
// redraw process would list, or, where that process could never finish, the largest count it
// can finish for this seed.
struct ListOutcome {
    bool listed = true;
    std::vector<double> values;    // the list, in draw order, when listed
    std::int32_t largestCount = 0; // when not listed: the largest count that can be listed
};

ListOutcome FindList(std::uint32_t seed, std::int32_t count);

} // namespace sampling
