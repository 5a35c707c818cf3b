#pragma once

#include "Generator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sampling {

// The defining process behind the generate button: an attempt draws n values in a row and is
// thrown away whole at the first value outside [-1, 1]; attempts go on from the continuing
// generator sequence until one lists all n. For counts of a few thousand this takes very many
// attempts and beyond the longest in-range run of the cycle it never ends; faster searches are
// checked against it.
std::vector<double> RedrawProcess(Generator& generator, std::int32_t count);

// The same process giving up after maxAttempts failed attempts (nullopt then), for tests and
// benchmarks that must end.
std::optional<std::vector<double>> RedrawProcess(Generator& generator, std::int32_t count,
                                                 std::uint64_t maxAttempts);

} // namespace sampling
