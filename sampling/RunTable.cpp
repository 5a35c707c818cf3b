#include "RunTable.h"

#include <algorithm>
#include <stdexcept>

namespace sampling {

extern const unsigned char kLongRunsData[];
extern const std::size_t kLongRunsSize;

namespace {

constexpr std::uint32_t kMagic = 0x534e5552; // "RUNS"
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderWords = 6;

// Covers the header before it and the payload after it.
constexpr std::size_t kChecksumWord = 5;

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (i / 4 != kChecksumWord)
            hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

std::uint32_t GetWord(std::span<const std::uint8_t> bytes, std::size_t wordIndex) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | bytes[4 * wordIndex + static_cast<std::size_t>(i)];
    return word;
}

void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (; value >= 0x80; value >>= 7)
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
    out.push_back(static_cast<std::uint8_t>(value));
}

class VarintReader {
public:
    explicit VarintReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> Next() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (position_ == bytes_.size())
                return std::nullopt;
            const std::uint8_t byte = bytes_[position_++];
            value |= std::uint64_t{byte & 0x7fu} << shift;
            if (!(byte & 0x80))
                return value <= UINT32_MAX ? std::optional<std::uint32_t>(value) : std::nullopt;
        }
        return std::nullopt;
    }

    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

std::int32_t Longest(const std::vector<LongRun>& runs) {
    std::int32_t longest = 0;
    for (const LongRun& run : runs)
        longest = std::max(longest, run.length);
    return longest;
}

} // namespace

RunTable MakeRunTable(std::int32_t minLength, std::vector<LongRun> evenRuns,
                      std::vector<LongRun> oddRuns) {
    RunTable table;
    table.minLength = minLength;
    table.runs = {std::move(evenRuns), std::move(oddRuns)};
    for (std::size_t alignment = 0; alignment < 2; ++alignment)
        table.longest[alignment] = Longest(table.runs[alignment]);
    return table;
}

std::vector<std::uint8_t> EncodeRunTable(const RunTable& table) {
    std::vector<std::uint8_t> payload;
    for (const auto& runs : table.runs) {
        std::uint32_t previous = 0;
        for (const LongRun& run : runs) {
            PutVarint(payload, run.start - previous);
            PutVarint(payload, static_cast<std::uint32_t>(run.length - table.minLength));
            previous = run.start;
        }
    }
    std::vector<std::uint8_t> out;
    for (const std::uint32_t word : {kMagic, kVersion, static_cast<std::uint32_t>(table.minLength),
                                     static_cast<std::uint32_t>(table.runs[0].size()),
                                     static_cast<std::uint32_t>(table.runs[1].size()), 0u})
        PutWord(out, word);
    out.insert(out.end(), payload.begin(), payload.end());
    const std::uint32_t checksum = Checksum(out);
    for (std::size_t i = 0; i < 4; ++i)
        out[4 * kChecksumWord + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    return out;
}

std::optional<RunTable> DecodeRunTable(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 * kHeaderWords || GetWord(bytes, 0) != kMagic ||
        GetWord(bytes, 1) != kVersion)
        return std::nullopt;
    if (Checksum(bytes) != GetWord(bytes, kChecksumWord))
        return std::nullopt;
    const auto payload = bytes.subspan(4 * kHeaderWords);
    const std::uint32_t minLength = GetWord(bytes, 2);
    if (minLength == 0 || minLength > INT32_MAX)
        return std::nullopt;
    VarintReader reader(payload);
    std::array<std::vector<LongRun>, 2> runs;
    for (std::uint32_t alignment = 0; alignment < 2; ++alignment) {
        const std::uint32_t count = GetWord(bytes, 3 + alignment);
        if (count > payload.size() / 2)
            return std::nullopt;
        runs[alignment].reserve(count);
        std::uint64_t start = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto gap = reader.Next();
            const auto extra = reader.Next();
            if (!gap || !extra || (i > 0 && *gap == 0))
                return std::nullopt;
            start += *gap;
            const std::uint64_t length = std::uint64_t{minLength} + *extra;
            // A run of an alignment starts at an index of the seed's parity.
            if (start > UINT32_MAX || (start & 1u) != alignment || length > INT32_MAX)
                return std::nullopt;
            runs[alignment].push_back(
                {static_cast<std::uint32_t>(start), static_cast<std::int32_t>(length)});
        }
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return MakeRunTable(static_cast<std::int32_t>(minLength), std::move(runs[0]),
                        std::move(runs[1]));
}

std::span<const std::uint8_t> BuiltInRunTableBytes() {
    return {reinterpret_cast<const std::uint8_t*>(kLongRunsData), kLongRunsSize};
}

const RunTable& BuiltInRunTable() {
    static const RunTable table = [] {
        auto decoded = DecodeRunTable(BuiltInRunTableBytes());
        if (!decoded)
            throw std::runtime_error("the built-in table of long runs is damaged");
        return std::move(*decoded);
    }();
    return table;
}

const LongRun* FirstRunFrom(const std::vector<LongRun>& runs, std::uint32_t index,
                            std::int32_t count) {
    const auto from =
        std::lower_bound(runs.begin(), runs.end(), index,
                         [](LongRun run, std::uint32_t value) { return run.start < value; });
    const auto longEnough = [count](LongRun run) { return run.length >= count; };
    if (const auto found = std::find_if(from, runs.end(), longEnough); found != runs.end())
        return &*found;
    const auto found = std::find_if(runs.begin(), from, longEnough);
    return found != from ? &*found : nullptr;
}

} // namespace sampling
