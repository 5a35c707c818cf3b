// Writes the table of long runs that the library carries: scans the generator's whole cycle for
// both pair alignments and stores every run of at least MIN_LENGTH listable deviates.
//
//   scan_cycle OUTPUT [MIN_LENGTH]

#include "sampling/RunTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>

namespace {

constexpr std::int32_t kDefaultMinLength = 5000;

// The most states between the starts of two runs in a row, going round the cycle.
std::uint32_t WidestGap(const std::vector<sampling::LongRun>& runs) {
    std::uint32_t widest = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::uint32_t next = runs[(i + 1) % runs.size()].start;
        widest = std::max(widest, static_cast<std::uint32_t>(next - runs[i].start));
    }
    return widest;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT [MIN_LENGTH]\n", argv[0]);
        return 2;
    }
    const std::int32_t minLength = argc == 3 ? std::atoi(argv[2]) : kDefaultMinLength;
    if (minLength < 1) {
        std::fprintf(stderr, "MIN_LENGTH must be positive\n");
        return 2;
    }

    const auto began = std::chrono::steady_clock::now();
    auto odd = std::async(std::launch::async, sampling::FindLongRuns, 1u, minLength);
    auto even = sampling::FindLongRuns(0u, minLength);
    const auto table = sampling::MakeRunTable(minLength, std::move(even), odd.get());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const auto bytes = sampling::EncodeRunTable(table);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }

    std::printf("scanned the cycle in %.1f s; runs of at least %d deviates:\n", seconds, minLength);
    for (std::size_t alignment = 0; alignment < 2; ++alignment)
        std::printf("  %s seeds: %zu runs, longest %d, widest gap %u states\n",
                    alignment == 0 ? "even" : "odd", table.runs[alignment].size(),
                    table.longest[alignment], WidestGap(table.runs[alignment]));
    std::printf("wrote %zu bytes to %s\n", bytes.size(), argv[1]);
    return 0;
}
