#include "XSession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The programs' and the servers' own chatter stays out of the benchmark's report.
pid_t Spawn(const char* const* argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed =
        posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

void End(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

bool Exited(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

// A "Name: value kB" line of /proc/PID/<file> (status, smaps_rollup), in KiB; -1 if the process
// has no such line.
long ProcessKiB(pid_t pid, const char* file, const std::string& field) {
    std::ifstream lines("/proc/" + std::to_string(pid) + "/" + file);
    std::string name;
    long value = -1;
    while (lines >> name) {
        if (name == field + ":") {
            lines >> value;
            return value;
        }
        lines.ignore(1 << 16, '\n');
    }
    return -1;
}

// The kernel's sums over every mapping of the process, as /proc/PID/smaps would give them one by
// one.
long RollupKiB(pid_t pid, const std::string& field) {
    return ProcessKiB(pid, "smaps_rollup", field);
}

std::unique_ptr<XSession>& Instance() {
    static std::unique_ptr<XSession> session;
    return session;
}

} // namespace

std::optional<std::string> XSession::Start() {
    if (Instance())
        return std::nullopt;
    Instance().reset(new XSession());
    if (std::optional<std::string> error = Instance()->StartServers()) {
        Instance().reset();
        return error;
    }
    return std::nullopt;
}

XSession& XSession::Get() {
    return *Instance();
}

XSession::~XSession() {
    if (connection != nullptr)
        xcb_disconnect(connection);
    End(windowManager);
    End(server);
}

std::optional<std::string> XSession::StartServers() {
    // Xvfb writes the display it found free to the pipe once it accepts clients.
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "no pipe for Xvfb's display";
    const std::string writing = std::to_string(pipe[1]);
    const char* const server_argv[] = {
        "Xvfb",    "-displayfd", writing.c_str(), "-nolisten", "tcp", "-noreset",
        "-screen", "0",          "1024x768x24",   "-dpi",      "96",  nullptr};
    server = Spawn(server_argv);
    ::close(pipe[1]);
    if (server < 0) {
        ::close(pipe[0]);
        return "Xvfb did not start (is the xvfb package installed?)";
    }
    std::string display;
    char c = 0;
    while (::read(pipe[0], &c, 1) == 1 && c != '\n')
        display += c;
    ::close(pipe[0]);
    if (display.empty())
        return "Xvfb gave no display";
    display = ":" + display;
    // The programs started later find this server, and only through X.
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("XAUTHORITY");

    connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection))
        return "no connection to Xvfb on " + display;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    const char* const manager_argv[] = {"openbox", "--sm-disable", nullptr};
    windowManager = Spawn(manager_argv);
    if (windowManager < 0)
        return "openbox did not start (is the openbox package installed?)";
    const Clock::time_point deadline = Clock::now() + 10s;
    while (!WindowManagerRuns()) {
        if (Exited(windowManager) || Clock::now() > deadline)
            return "openbox did not take the screen";
        std::this_thread::sleep_for(10ms);
    }
    // Every window mapped on the screen, the window manager's frames among them, is heard of.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return std::nullopt;
}

// A window manager that follows the desktop's conventions names its own window on the root.
bool XSession::WindowManagerRuns() {
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (atom == nullptr)
        return false;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool runs = property != nullptr && xcb_get_property_value_length(property) > 0;
    std::free(property);
    std::free(atom);
    return runs;
}

xcb_window_t XSession::WaitForMapped(pid_t program, Clock::time_point deadline) {
    const int descriptor = xcb_get_file_descriptor(connection);
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            xcb_window_t mapped = 0;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root && map->override_redirect == 0)
                    mapped = map->window;
            }
            std::free(event);
            if (mapped != 0)
                return mapped;
        }
        if (xcb_connection_has_error(connection) || Exited(program))
            return 0;
        pollfd readable{descriptor, POLLIN, 0};
        ::poll(&readable, 1, 5);
    }
    return 0;
}

void XSession::WaitForUnmapped(xcb_window_t frame, Clock::time_point deadline) {
    const int descriptor = xcb_get_file_descriptor(connection);
    while (Clock::now() < deadline && !xcb_connection_has_error(connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const int type = event->response_type & 0x7f;
            bool gone = false;
            if (type == XCB_UNMAP_NOTIFY)
                gone = reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == frame;
            else if (type == XCB_DESTROY_NOTIFY)
                gone = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == frame;
            std::free(event);
            if (gone)
                return;
        }
        pollfd readable{descriptor, POLLIN, 0};
        ::poll(&readable, 1, 5);
    }
}

std::optional<XSession::Launch> XSession::LaunchProgram(const std::string& program,
                                                        std::string& error) {
    const char* const argv[] = {program.c_str(), nullptr};
    const Clock::time_point launched = Clock::now();
    const pid_t pid = Spawn(argv);
    if (pid < 0) {
        error = program + " did not start";
        return std::nullopt;
    }
    const xcb_window_t frame = WaitForMapped(pid, launched + 10s);
    const Clock::time_point mapped = Clock::now();
    if (frame == 0) {
        error = program + " showed no window";
        End(pid);
        return std::nullopt;
    }
    // By a second the first paint and the idle that follows it are over; the banner's clocks still
    // tick, as they do for as long as it is shown.
    std::this_thread::sleep_until(launched + 1s);
    const long privateClean = RollupKiB(pid, "Private_Clean");
    const long privateDirty = RollupKiB(pid, "Private_Dirty");
    const Launch launch{mapped - launched, ProcessKiB(pid, "status", "VmRSS"),
                        RollupKiB(pid, "Pss"),
                        privateClean < 0 || privateDirty < 0 ? -1 : privateClean + privateDirty,
                        ProcessKiB(pid, "status", "VmHWM")};
    End(pid);
    WaitForUnmapped(frame, Clock::now() + 5s);
    if (launch.residentKiB < 0 || launch.proportionalKiB < 0 || launch.privateKiB < 0) {
        error = program + " ended before its memory was read";
        return std::nullopt;
    }
    return launch;
}
