#pragma once

#include <cstdint>

namespace sampling {

// The generator's states form one cycle of 2^32. A state's index is its number of steps after
// state 0, so the index of a state has the parity of its low bit.

// The state `distance` steps after `state`, in O(log distance).
std::uint32_t JumpAhead(std::uint32_t state, std::uint32_t distance);

// The number of steps from `from` to `to`, found one bit at a time from the low bits up: the low
// j bits of the states repeat with period 2^j.
std::uint32_t StepsBetween(std::uint32_t from, std::uint32_t to);

inline std::uint32_t StateAt(std::uint32_t index) {
    return JumpAhead(0, index);
}
inline std::uint32_t IndexOf(std::uint32_t state) {
    return StepsBetween(0, state);
}

} // namespace sampling
