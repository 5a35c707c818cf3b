#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

// An X server of the benchmark's own, Xvfb on a display it picks itself, with openbox managing its
// windows as a desktop's window manager would, and a connection that hears every window mapped on
// it. Programs started from this process after it is made show their windows there.
class XSession {
public:
    // Why the session could not start, or nothing when it runs.
    static std::optional<std::string> Start();
    static XSession& Get();

    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession();

    // What a start of a program came to: the time from its launch to its first window mapped on
    // screen (by the window manager, in its frame), and its memory a second after the launch:
    // resident (RSS, every page it maps, a shared library's as if they were its own), proportional
    // (PSS, each shared page divided among the processes that map it) and private (USS, the pages
    // it alone maps, which ending it gives back), and the resident peak.
    struct Launch {
        std::chrono::nanoseconds toMapped;
        long residentKiB;
        long proportionalKiB;
        long privateKiB;
        long peakKiB;
    };
    // Starts the program, waits for its window and its memory, and ends it. Nothing when it did
    // not show a window in time or ended by itself; `error` then says why.
    std::optional<Launch> LaunchProgram(const std::string& program, std::string& error);

private:
    XSession() = default;
    std::optional<std::string> StartServers();
    bool WindowManagerRuns();
    // The next window mapped on the root window by the deadline; 0 if none.
    xcb_window_t WaitForMapped(pid_t program, std::chrono::steady_clock::time_point deadline);
    void WaitForUnmapped(xcb_window_t frame, std::chrono::steady_clock::time_point deadline);

    pid_t server = -1;
    pid_t windowManager = -1;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};
