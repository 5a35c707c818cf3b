#include "StandardStreams.h"

#include <algorithm>
#include <cerrno>
#include <io.h>
#include <string>
#include <windows.h>

// Windows: the bytes go out through WriteFile, around the C library's text mode, which would turn
// every "\n" into "\r\n". A redirected list, help or message is then the Linux build's byte for
// byte. A console, which would show the UTF-8 text in its own code page, gets it as UTF-16.

namespace app {

namespace {

// No larger than a DWORD can count.
constexpr std::size_t kLargestWrite = 1u << 30;

int ErrnoFor(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

WriteOutcome WriteToConsole(HANDLE console, std::string_view text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    std::wstring_view left = wide;
    while (!left.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, left.data(), static_cast<DWORD>(left.size()), &written,
                           nullptr)) {
            errno = ErrnoFor(GetLastError());
            return WriteOutcome::Failed;
        }
        left.remove_prefix(written);
    }
    return WriteOutcome::Written;
}

} // namespace

void KeepRunningWithoutReader() {
    // Nothing to do: Windows has no SIGPIPE; the write itself fails with ERROR_NO_DATA.
}

WriteOutcome WriteAll(int descriptor, std::string_view text) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return WriteOutcome::Failed;
    }
    DWORD consoleMode = 0;
    if (GetConsoleMode(handle, &consoleMode) && text.size() < kLargestWrite)
        return WriteToConsole(handle, text);
    while (!text.empty()) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min(text.size(), kLargestWrite));
        if (!WriteFile(handle, text.data(), size, &written, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE)
                return WriteOutcome::ReaderGone;
            errno = ErrnoFor(error);
            return WriteOutcome::Failed;
        }
        text.remove_prefix(written);
    }
    return WriteOutcome::Written;
}

} // namespace app
