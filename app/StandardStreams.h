#pragma once

#include <string_view>

namespace app {

enum class WriteOutcome {
    Written,
    // The reader closed its end, as `head` does once it has what it wants: the output is no
    // longer wanted, which is no failure of ours.
    ReaderGone,
    Failed,
};

// Lets a write to a pipe whose reader has gone come back as ReaderGone instead of ending this
// program by a signal, as SIGPIPE would on Linux. Called once, before the first write.
void KeepRunningWithoutReader();

// Writes all of text to a file descriptor with as few system calls as the descriptor allows; on
// failure errno tells why. Needs KeepRunningWithoutReader() for ReaderGone to be seen.
WriteOutcome WriteAll(int descriptor, std::string_view text);

} // namespace app
