#include "ListSearch.h"

#include "GeneratorJump.h"
#include "NormalDeviate.h"
#include "RunScan.h"
#include "RunTable.h"

namespace sampling {

namespace {

// The generator state after which the redraw process finds its list: the start of the first
// run of at least `count` listable deviates at or after the seed's first pair. Short runs
// are close together, so scanning finds them at once; long ones come from the table, once the
// seed's own first run, which the table may hold only in part, is known to be too short.
std::uint32_t ListStart(std::uint32_t seed, std::int32_t count, const RunTable& table) {
    RunScanner scanner(seed);
    if (count < table.minLength) {
        while (!scanner.ScanUntil(count)) {
        }
        return scanner.OpenRunState();
    }
    if (scanner.ScanUntil(count))
        return seed;
    const auto from = static_cast<std::uint32_t>(IndexOf(seed) + scanner.StatesScanned());
    return StateAt(FirstRunFrom(table.runs[seed & 1u], from, count)->start);
}

} // namespace

ListOutcome FindList(std::uint32_t seed, std::int32_t count) {
    if (count <= 0)
        return {};
    const RunTable& table = BuiltInRunTable();
    const std::int32_t largest = table.longest[seed & 1u];
    if (count > largest)
        return {false, {}, largest};
    Generator generator{ListStart(seed, count, table)};
    ListOutcome outcome;
    outcome.values.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        outcome.values.push_back(DrawValue(generator));
    return outcome;
}

} // namespace sampling
