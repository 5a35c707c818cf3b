#include "StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace app {

void KeepRunningWithoutReader() {
    std::signal(SIGPIPE, SIG_IGN);
}

WriteOutcome WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno == EPIPE ? WriteOutcome::ReaderGone : WriteOutcome::Failed;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return WriteOutcome::Written;
}

} // namespace app
