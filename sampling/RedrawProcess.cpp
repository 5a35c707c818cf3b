#include "RedrawProcess.h"

#include "NormalDeviate.h"

#include <limits>

namespace sampling {

std::optional<std::vector<double>> RedrawProcess(Generator& generator, std::int32_t count,
                                                 std::uint64_t maxAttempts) {
    std::vector<double> list;
    for (std::uint64_t failed = 0;; ++failed) {
        if (failed > maxAttempts)
            return std::nullopt;
        bool attemptSucceeded = true;
        list.clear();
        for (std::int32_t i = 0; i < count; ++i) {
            const double x = DrawValue(generator);
            if (!IsListable(x)) {
                attemptSucceeded = false;
                break;
            }
            list.push_back(x);
        }
        if (attemptSucceeded)
            return list;
    }
}

std::vector<double> RedrawProcess(Generator& generator, std::int32_t count) {
    return *RedrawProcess(generator, count, std::numeric_limits<std::uint64_t>::max());
}

} // namespace sampling
