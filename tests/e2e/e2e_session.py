"""A private X server with the program on it: starting and stopping both, finding the program's
windows, reading their pixels, sending input, and keeping score. The one X session of every script
that needs an X server: the end-to-end and screen-reader tests, the pictures, and under Wine the
windows' look, the installer's look and the high-contrast check (tests/wine/wine_session.py).

Xvfb picks a free display itself (-displayfd), so tests never collide with another X server.
Pixels and window state come through python-xlib; input goes through xdotool, the clipboard
through xclip, and ImageMagick's convert writes the screenshots.

A session can also be a whole private desktop: its own home and XDG folders, its own D-Bus
session bus and accessibility bus, and the Russian locale built for it when the machine has
none. Every process started in a session carries a variable unique to it, so those that
detach (daemons a screen reader starts, services the buses start) are found and ended too.
"""

import collections
import ctypes
import glob
import hashlib
import os
import re
import secrets
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror

from missing_tool import missing

BANNER_CAPTION = "Kalvetra"
MAIN_CAPTION = "Нормальный закон распределения"
# Slow builds (sanitizers) start noticeably later; this bounds every wait for the program to start.
START_TIMEOUT = 30.0
# How long a program told to end may take before it is killed.
EXIT_WAIT = 20.0
# Set in every process a session starts, to a value unique to the session.
RUN_VARIABLE = "KALVETRA_E2E_RUN"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
RUSSIAN = "ru_RU.UTF-8"

WINDOW_MANAGER_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


def adopt_orphans():
    """Makes this process the parent of the processes its children leave behind (daemons, and
    what a bus started once the bus is gone), so that it can reap them when they end rather
    than leave their exit to whoever else adopts them."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    except (OSError, AttributeError):
        pass


def reap_children():
    """Collects every child that has ended; for use once the session's own are waited for."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def require_tools(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            missing("e2e", tool)


def wait_until(condition, timeout, step=0.05):
    """True as soon as condition() holds; False if it still does not after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        if condition():
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(step)


class Timeout(Exception):
    """What a wait awaited, and how long it waited."""

    def __init__(self, what, timeout):
        super().__init__(f"no {what} within {timeout:g} s")


def wait_for(what, find, timeout, step=0.05):
    """What find() returns as soon as it is something; Timeout, naming what, when it is still
    nothing after timeout seconds."""
    found = None

    def found_it():
        nonlocal found
        found = find()
        return bool(found)

    if not wait_until(found_it, timeout, step):
        raise Timeout(what, timeout)
    return found


class Image:
    """Pixels of a window region as the X server sent them (ZPixmap, 32 bits per pixel)."""

    def __init__(self, data, width, height):
        self.data = data
        self.width = width
        self.height = height
        self.stride = len(data) // height if height else 0

    def crop(self, left, top, width, height):
        rows = (self.data[(top + row) * self.stride + left * 4:
                          (top + row) * self.stride + (left + width) * 4]
                for row in range(height))
        return b"".join(rows)

    def pixel(self, x, y):
        offset = y * self.stride + x * 4
        return bytes(self.data[offset:offset + 3])

    def colours(self):
        """How many pixels have each colour, as (red, green, blue); the server sends blue first."""
        return collections.Counter((self.data[i + 2], self.data[i + 1], self.data[i])
                                   for row in range(self.height)
                                   for i in range(row * self.stride,
                                                  row * self.stride + self.width * 4, 4))


class Verdicts:
    """Prints PASS or FAIL for each check and counts them."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def judge(self, check):
        ok, text = check()
        if ok:
            self.succeed(text)
        else:
            self.fail(text)
        return ok

    def succeed(self, text):
        print(f"PASS: {text}", flush=True)
        self.passed += 1

    def fail(self, text):
        print(f"FAIL: {text}", flush=True)
        self.failed += 1

    def summary(self, session):
        if self.failed:
            for name in session.logs:
                session.show_log(name)
        print(f"e2e: pictures and text in {session.shots}")
        print(f"e2e: {self.passed} passed, {self.failed} failed")
        return 0 if self.failed == 0 else 1


class Session:
    """Xvfb (and, unless told otherwise, openbox) for the life of a `with` block."""

    wait_until = staticmethod(wait_until)

    def __init__(self, program, shots, window_manager=True, session_bus=False,
                 tools=("xdotool", "xclip", "convert"), private_desktop=False,
                 window_class="Project1"):
        """program: the Linux program start_program starts, or None where the caller starts its
        own (Wine). session_bus: keep the session bus this process was started on (one of its
        own, as dbus-run-session gives). private_desktop: start a session bus and an
        accessibility bus of the session's own, after the X server, and give the session its
        own home, XDG folders and Russian locale. window_class: the WM_CLASS name of the
        program's windows, or None for every window on the session's screen."""
        require_tools("Xvfb", *(["openbox"] if window_manager else []), *tools)
        if private_desktop:
            require_tools("dbus-daemon", "dbus-send")
            if not os.access(BUS_LAUNCHER, os.X_OK):
                missing("e2e", f"at-spi2-core ({BUS_LAUNCHER})")
        # Without a bus of its own the program must not reach the user's session bus.
        self.session_bus = session_bus
        self.private_desktop = private_desktop
        if program is not None and not os.access(program, os.X_OK):
            print(f"e2e: {program} is not an executable", file=sys.stderr)
            sys.exit(2)
        self.program = program
        self.window_class = window_class
        self.shots = shots
        self.window_manager = window_manager
        self.processes = []
        # Processes stopped with another signal than SIGTERM, by process id.
        self.stop_signals = {}
        self.logs = []
        os.makedirs(shots, exist_ok=True)
        for name in os.listdir(shots):
            if name.endswith(".png") or name.endswith(".txt"):
                os.remove(os.path.join(shots, name))
        self.work = tempfile.mkdtemp(prefix="kalvetra-e2e.")
        self.runtime = os.path.join(self.work, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.run_id = f"{os.getpid()}-{secrets.token_hex(8)}"
        os.environ[RUN_VARIABLE] = self.run_id
        adopt_orphans()

    def __enter__(self):
        # Ended as a shell reports a process that SIGTERM ended: 128 + 15.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
        try:
            if self.private_desktop:
                self.make_home()
                self.use_russian_locale()
            self.start_display()
            if self.private_desktop:
                self.start_accessibility_bus_launcher()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def start_display(self):
        self.start_x()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(self.stop_signals.get(process.pid, signal.SIGTERM))
        for process in self.processes:
            try:
                process.wait(timeout=2)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes = []
        self.end_strays()
        shutil.rmtree(self.work, ignore_errors=True)

    def strays(self):
        """Process ids of the processes still running that this session started, its own
        children gone: those that detached or that a bus started for it."""
        marker = f"{RUN_VARIABLE}={self.run_id}".encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as file:
                    variables = file.read().split(b"\0")
                with open(f"/proc/{entry}/stat", "rb") as file:
                    state = file.read().rsplit(b")", 1)[1].split()[0]
            except OSError:
                continue
            if marker in variables and state != b"Z":
                found.append(int(entry))
        return found

    def end_strays(self):
        """Asks the session's leftover processes to end, kills those that do not, and reaps
        them."""
        ended = set()
        for signal_number in (signal.SIGTERM, signal.SIGKILL):
            left = self.strays()
            for pid in left:
                try:
                    os.kill(pid, signal_number)
                except ProcessLookupError:
                    pass
            ended.update(left)
            if not left or wait_until(lambda: not self.strays(), 2.0):
                break

        # A process whose main thread has ended shows as a zombie while its other threads
        # still end; it can be reaped only after them.
        def reaped():
            reap_children()
            return not any(os.path.exists(f"/proc/{pid}") for pid in ended)

        wait_until(reaped, 5.0)

    # ---- a private desktop
    def make_home(self):
        """A home and XDG folders of the session's own, so that nothing of the user's settings
        is read and nothing is written there."""
        for variable, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                                 ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
            path = os.path.join(self.work, folder)
            os.mkdir(path, 0o700)
            os.environ[variable] = path
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        self.home = os.environ["HOME"]

    def use_russian_locale(self):
        """Runs everything in Russian: the installed locale, or else one built for the session
        from the locales package's sources."""
        installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
        if "ru_RU.utf8" not in installed.split():
            if shutil.which("localedef") is None:
                missing("e2e", "localedef")
            if not os.path.exists("/usr/share/i18n/locales/ru_RU"):
                missing("e2e", "the Russian locale's sources (package locales)")
            folder = os.path.join(self.work, "locale")
            os.mkdir(folder)
            built = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8",
                                    os.path.join(folder, RUSSIAN)], capture_output=True, text=True)
            # localedef warns about the locale's sources and still writes it (status 1).
            if not os.path.exists(os.path.join(folder, RUSSIAN, "LC_CTYPE")):
                print(f"e2e: localedef could not build {RUSSIAN}:\n{built.stderr}",
                      file=sys.stderr)
                sys.exit(1)
            os.environ["LOCPATH"] = folder
        for variable in ("LC_ALL", "LANG"):
            os.environ[variable] = RUSSIAN
        os.environ["LANGUAGE"] = "ru"

    # A desktop starts the session bus before its window manager, and the accessibility bus's
    # launcher once both run: the launcher publishes its bus on the X server it finds.
    def start_session_bus(self):
        address = f"unix:path={os.path.join(self.runtime, 'bus')}"
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn(["dbus-daemon", "--session", "--nofork", f"--address={address}"],
                   "dbus.log")
        if not wait_until(lambda: self.bus_has_name("org.freedesktop.DBus"), 10):
            self.fail_to_start("dbus-daemon", "dbus.log")

    def start_accessibility_bus_launcher(self):
        self.spawn([BUS_LAUNCHER, "--launch-immediately"], "at-spi-bus-launcher.log")
        if not wait_until(lambda: self.bus_has_name("org.a11y.Bus"), 10):
            self.fail_to_start("at-spi-bus-launcher", "at-spi-bus-launcher.log")

    @staticmethod
    def bus_has_name(name):
        """Whether a name is owned on the session bus; asking the bus itself starts nothing."""
        try:
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                capture_output=True, text=True, timeout=5)
        except subprocess.TimeoutExpired:
            return False
        return reply.returncode == 0 and "boolean true" in reply.stdout

    def no_session_bus(self):
        """Gives the session's processes an address where no bus listens, so that connecting fails
        at once. Without an address libdbus forks from Qt's bus thread to run dbus-launch (there or
        not), and under AddressSanitizer that child can hang before its exec, on an allocator lock
        another of the program's threads held at the fork: the program then waits on it for ever,
        its first window half made."""
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = (
            f"unix:path={os.path.join(self.runtime, 'no-session-bus')}")

    # ---- the X server
    def spawn(self, command, log, stop_signal=signal.SIGTERM, **options):
        """Starts a process that ends with the session, by stop_signal: SIGKILL for one that
        ignores SIGTERM."""
        with open(os.path.join(self.work, log), "wb") as output:
            process = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL, **options)
        self.processes.append(process)
        self.stop_signals[process.pid] = stop_signal
        return process

    def start_x(self):
        reading, writing = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(writing), "-nolisten", "tcp", "-noreset",
                    "-screen", "0", "1024x768x24", "-dpi", "96"], "xvfb.log",
                   pass_fds=(writing,))
        os.close(writing)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            if select.select([reading], [], [], 0.1)[0]:
                chunk = os.read(reading, 16)
                if not chunk:
                    break
                number += chunk
        os.close(reading)
        if not number.strip():
            self.fail_to_start("Xvfb", "xvfb.log")
        os.environ["DISPLAY"] = f":{number.strip().decode()}"
        for variable in ("XAUTHORITY", "WAYLAND_DISPLAY"):
            os.environ.pop(variable, None)
        if self.private_desktop:
            self.start_session_bus()
        elif not self.session_bus:
            self.no_session_bus()
        self.x = xdisplay.Display()
        self.root = self.x.screen().root
        self.atoms = {name: self.x.intern_atom(name) for name in (
            "_NET_WM_NAME", "UTF8_STRING", "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS",
            "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST")}
        # Window numbers seen so far: whether each is one of the program's (WM_CLASS never changes).
        self.program_window_numbers = {}
        if self.window_manager:
            # A fixed set-up, so the user's own rc.xml cannot change focus or key bindings.
            rc = os.path.join(self.work, "rc.xml")
            with open(rc, "w") as file:
                file.write(WINDOW_MANAGER_RC)
            self.spawn(["openbox", "--sm-disable", "--config-file", rc], "openbox.log")
            if not wait_until(lambda: self.root_property("_NET_SUPPORTING_WM_CHECK"), 10):
                self.fail_to_start("openbox", "openbox.log")
            print(f"e2e: X server {os.environ['DISPLAY']} with openbox", flush=True)
        else:
            print(f"e2e: X server {os.environ['DISPLAY']}", flush=True)

    def fail_to_start(self, what, log):
        print(f"e2e: {what} did not start:", file=sys.stderr)
        with open(os.path.join(self.work, log), errors="replace") as file:
            sys.stderr.write(file.read())
        sys.exit(1)

    def root_property(self, name):
        value = self.root.get_full_property(self.atoms[name], X.AnyPropertyType)
        return value.value if value is not None else None

    # ---- the program
    def start_program(self, log_name, environment=None):
        variables = dict(os.environ, LC_ALL=RUSSIAN, QT_QPA_PLATFORM="xcb",
                         XDG_RUNTIME_DIR=self.runtime)
        variables.update(environment or {})
        self.logs.append(log_name)
        return self.spawn([self.program], f"{log_name}.log", env=variables)

    def wait_exit(self, process, timeout):
        """The program's exit status, or "timeout"."""
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return "timeout"
        return status

    def stop(self, process):
        if process.poll() is None:
            process.terminate()
            self.wait_exit(process, EXIT_WAIT)

    def show_log(self, name):
        path = os.path.join(self.work, f"{name}.log")
        if not os.path.exists(path):
            return
        print(f"---- program output ({name}) ----")
        with open(path, errors="replace") as file:
            print(file.read(), end="")
        print("----", flush=True)

    # ---- windows
    def program_windows(self):
        """The program's top-level windows: those the window manager manages, when there is one
        (one request rather than a walk of the whole tree), else any in the tree."""
        managed = self.root_property("_NET_CLIENT_LIST") if self.window_manager else None
        if managed is None:
            yield from self.windows_in_tree()
            return
        for number in managed:
            if number not in self.program_window_numbers:
                window = self.x.create_resource_object("window", number)
                try:
                    wm_class = window.get_wm_class()
                except xerror.XError:
                    continue
                self.program_window_numbers[number] = self.is_program_class(wm_class)
            if self.program_window_numbers[number]:
                yield self.x.create_resource_object("window", number)

    def windows_in_tree(self, window=None, depth=0):
        window = window or self.root
        try:
            children = window.query_tree().children
        except xerror.XError:
            return
        for child in children:
            try:
                wm_class = child.get_wm_class()
            except xerror.XError:
                continue
            if self.is_program_class(wm_class):
                yield child
            elif depth < 2:
                yield from self.windows_in_tree(child, depth + 1)

    def popup_shown(self):
        """Whether one of the program's pop-ups (a menu) is mapped: pop-ups are top-level windows
        the window manager does not manage."""
        try:
            children = self.root.query_tree().children
        except xerror.XError:
            return False
        for window in children:
            try:
                attributes = window.get_attributes()
                if attributes.override_redirect and attributes.map_state == X.IsViewable:
                    wm_class = window.get_wm_class()
                    if self.is_program_class(wm_class):
                        return True
            except xerror.XError:
                continue
        return False

    def is_program_class(self, wm_class):
        return self.window_class is None or bool(wm_class and wm_class[0] == self.window_class)

    def caption(self, window):
        value = window.get_full_property(self.atoms["_NET_WM_NAME"], self.atoms["UTF8_STRING"])
        return value.value.decode() if value is not None else None

    def visible_window(self, caption):
        """The program's mapped window with exactly this caption, or None."""
        for window in self.program_windows():
            try:
                if (window.get_attributes().map_state == X.IsViewable
                        and self.caption(window) == caption):
                    return window
            except xerror.XError:
                continue
        return None

    def wait_window(self, caption, timeout, process=None):
        """The mapped window with this caption once it is there; None when the process, if given,
        ends first, or after timeout seconds."""
        found = None

        def mapped():
            nonlocal found
            found = self.visible_window(caption)
            return found is not None or (process is not None and process.poll() is not None)

        wait_until(mapped, timeout)
        return found

    def client_box(self, window):
        """Left, top, width, height of the client area on the screen; the frame is outside."""
        try:
            geometry = window.get_geometry()
            origin = self.root.translate_coords(window, 0, 0)
        except xerror.XError:
            return (0, 0, 0, 0)
        return (origin.x, origin.y, geometry.width, geometry.height)

    def client_image(self, window, box):
        """The pixels of a box of the client area, read in one request, or None."""
        left, top, width, height = box
        try:
            reply = window.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
        except xerror.XError:
            return None
        return Image(reply.data, width, height)

    def region_digest(self, window, box):
        image = self.client_image(window, box)
        return hashlib.md5(image.data).hexdigest() if image is not None else None

    def wait_until_still(self, window, box, timeout):
        """Waits until two looks 100 ms apart show the same pixels."""
        last = self.region_digest(window, box)

        def still():
            nonlocal last
            now = self.region_digest(window, box)
            same, last = now == last, now
            return same

        return wait_until(still, timeout, 0.1)

    def active_window(self):
        value = self.root_property("_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def centring_offset(self, window):
        """How far the framed window lies from the desktop's centre, or None before the window
        manager has framed it."""
        extents = window.get_full_property(self.atoms["_NET_FRAME_EXTENTS"], Xatom.CARDINAL)
        if extents is None or len(extents.value) != 4:
            return None
        left, right, top, bottom = extents.value
        x, y, width, height = self.client_box(window)
        screen = self.x.screen()
        return (x - left - (screen.width_in_pixels - (width + left + right)) // 2,
                y - top - (screen.height_in_pixels - (height + top + bottom)) // 2)

    # ---- input and output
    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def press_chord(self, keys):
        """Keys such as "shift+F10" held for a moment, as a person holds them. xdotool's own
        press lets go within a few milliseconds; weston then refuses a menu whose grab names the
        press once a later key event (the release) has gone out, which the program's first menu,
        made while the keys are let go, can miss."""
        self.xdotool("keydown", keys, "sleep", "0.15", "keyup", keys)

    def click_client(self, window, x, y, button=1):
        left, top, _, _ = self.client_box(window)
        self.xdotool("mousemove", "--sync", str(left + x), str(top + y), "click", str(button))

    def clipboard(self):
        try:
            result = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                    capture_output=True, timeout=3)
        except subprocess.TimeoutExpired:
            return ""
        return result.stdout.decode(errors="replace") if result.returncode == 0 else ""

    def grab_screen(self):
        """The whole screen's pixels now; saving them (slow) can wait."""
        screen = self.x.screen()
        return self.client_image(self.root, (0, 0, screen.width_in_pixels,
                                             screen.height_in_pixels))

    def save_screenshot(self, image, name):
        path = os.path.join(self.shots, f"{name}.png")
        if image is not None:
            subprocess.run(["convert", "-size", f"{image.width}x{image.height}", "-depth", "8",
                            "bgra:-", "-alpha", "off", path], input=image.data,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return path

    def screenshot(self, name):
        return self.save_screenshot(self.grab_screen(), name)

    def write_text(self, name, text):
        with open(os.path.join(self.shots, name), "w") as file:
            file.write(text)


# ---- a Wayland session
WESTON_INI = """[core]
idle-time=0
[shell]
panel-position=none
locking=false
background-color=0xff404040
"""
# What weston's desktop shell draws where no window is (WESTON_INI), as red, green, blue.
WAYLAND_BACKGROUND = (0x40, 0x40, 0x40)
# The square at the output's lower right corner where the parked pointer is drawn.
POINTER_CORNER = 24


class WaylandSession(Session):
    """Debian's weston for the life of a `with` block, the program on it through Qt's Wayland
    platform with no X display to fall back on. With the X11 backend weston's one output is a
    window on the session's own Xvfb, as large as its screen, and X input reaching that window
    (xdotool) reaches weston as its seat's keyboard and pointer, with the X server's keymap;
    the screen's pixels are weston's output. The headless backend has no seat and no X server,
    for what needs no input: its pictures come from weston's screenshooter.

    The program runs with WAYLAND_DEBUG=client where `protocol` is asked for, and what its
    windows are and do is read from its own record of the protocol (WaylandLog): a Wayland
    client knows neither where its windows are nor any other client's."""

    SCREEN = (1024, 768)

    def __init__(self, program, shots, backend="x11", scale=1, session_bus=False,
                 private_desktop=False):
        require_tools("weston", "wl-paste", "wl-copy")
        if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
            missing("e2e", "qt6-wayland (Qt's Wayland platform)")
        if backend == "headless":
            require_tools("weston-screenshooter")
        self.backend = backend
        self.scale = scale
        super().__init__(program, shots, window_manager=False, session_bus=session_bus,
                         tools=("xdotool", "convert") if backend == "x11" else ("convert",),
                         private_desktop=private_desktop)
        self.socket = f"wayland-kalvetra-{os.getpid()}"

    def start_display(self):
        if self.backend == "x11":
            self.start_x()
        elif self.private_desktop:
            self.start_session_bus()
        elif not self.session_bus:
            self.no_session_bus()
        self.start_weston()

    def start_weston(self):
        ini = os.path.join(self.work, "weston.ini")
        with open(ini, "w") as file:
            file.write(WESTON_INI)
        width, height = self.SCREEN
        # The headless output's size is its desktop's, the X screen's; its pixels are the scale's.
        command = ["weston", f"--backend={self.backend}-backend.so", f"--socket={self.socket}",
                   f"--config={ini}", "--idle-time=0", "--use-pixman", "--debug",
                   f"--width={width}", f"--height={height}"]
        if self.backend == "headless":
            command.append(f"--scale={self.scale}")
        if self.backend == "x11":
            # Weston's X11 backend moves its pointer by the X pointer's motion from where it
            # starts it, the output's origin: the X pointer starts there too.
            self.xdotool("mousemove", "--sync", "0", "0")
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        weston = self.spawn(command, "weston.log",
                            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime))
        socket = os.path.join(self.runtime, self.socket)
        wait_until(lambda: weston.poll() is not None
                   or os.path.exists(socket) and self.weston_ready(), 15)
        if weston.poll() is not None or not os.path.exists(socket) or not self.weston_ready():
            self.fail_to_start("weston", "weston.log")
        os.environ["WAYLAND_DISPLAY"] = self.socket
        if self.backend == "x11":
            # The first motion only enters weston's window, its pointer staying at the origin:
            # the move back there then brings both pointers to the same place, against the edge.
            self.xdotool("mousemove", "--sync", "1", "1", "mousemove", "--sync", "0", "0")
            # X input goes where the pointer is: onto weston's output.
            self.park_pointer()
        print(f"e2e: weston {self.backend} on {self.socket}"
              + (f" at scale {self.scale}" if self.scale != 1 else ""), flush=True)

    def weston_ready(self):
        """Once the desktop shell's client has drawn the desktop, windows can be mapped."""
        with open(os.path.join(self.work, "weston.log"), errors="replace") as file:
            started = "launching '" in file.read()
        if not started:
            return False
        if self.backend != "x11":
            return True
        image = self.grab_screen()
        # The middle, away from the pointer, which weston draws into its output.
        return image is not None and image.pixel(image.width // 2, image.height // 2)[::-1] == \
            bytes(WAYLAND_BACKGROUND)

    def start_program(self, log_name, environment=None, protocol=False):
        variables = dict(os.environ, LC_ALL=RUSSIAN, XDG_RUNTIME_DIR=self.runtime,
                         WAYLAND_DISPLAY=self.socket)
        for variable in ("DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"):
            variables.pop(variable, None)
        if protocol:
            variables["WAYLAND_DEBUG"] = "client"
        variables.update(environment or {})
        self.logs.append(log_name)
        return self.spawn([self.program], f"{log_name}.log", env=variables)

    def program_log(self, log_name):
        return WaylandLog(os.path.join(self.work, f"{log_name}.log"))

    def clipboard(self):
        """The Wayland clipboard's text. wl-paste takes the keyboard for a moment to read it, as
        another program taking the focus does."""
        try:
            result = subprocess.run(["wl-paste", "--no-newline"], capture_output=True, timeout=5,
                                    env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime,
                                             WAYLAND_DISPLAY=self.socket))
        except subprocess.TimeoutExpired:
            return ""
        return result.stdout.decode(errors="replace") if result.returncode == 0 else ""

    def weston_screenshot(self, name):
        """The output's pixels through weston's screenshooter (headless), saved as name.png."""
        folder = tempfile.mkdtemp(dir=self.work)
        subprocess.run(["weston-screenshooter"], cwd=folder, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30,
                       env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime,
                                WAYLAND_DISPLAY=self.socket))
        taken = [entry for entry in os.listdir(folder) if entry.endswith(".png")]
        if not taken:
            return None
        path = os.path.join(self.shots, f"{name}.png")
        shutil.move(os.path.join(folder, taken[0]), path)
        return path

    def park_pointer(self):
        """The pointer in the output's last pixel, where weston draws no more of it than that
        pixel and no window is but a maximised one."""
        width, height = self.SCREEN
        # A synchronous move waits for motion, which a move to where the pointer is never makes.
        self.xdotool("mousemove", "--sync", str(width - 2), str(height - 2),
                     "mousemove", "--sync", str(width - 1), str(height - 1))

    def click(self, x, y, button=1):
        """A click at a place of the output; the pointer is parked again after it."""
        width, height = self.SCREEN
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", str(button),
                     "mousemove", "--sync", str(width - 1), str(height - 1))

    @staticmethod
    def frame_box(image):
        """Left, top, right and bottom (exclusive) of what is drawn over the desktop, less the
        output's corner where the pointer is parked, or None."""
        # The desktop's colour as the corners away from the pointer show it: most of them.
        corners = [bytes(image.data[y * image.stride + x * 4:y * image.stride + x * 4 + 4])
                   for x, y in ((0, 0), (image.width - 1, 0), (0, image.height - 1))]
        pixel = max(corners, key=corners.count)
        background = pixel[:3]
        plain_row = pixel * image.width
        corner = image.width - POINTER_CORNER
        left, top, right, bottom = image.width, None, 0, None
        for y in range(image.height):
            row = bytes(image.data[y * image.stride:y * image.stride + image.width * 4])
            if y >= image.height - POINTER_CORNER:
                row = row[:corner * 4] + pixel * POINTER_CORNER
            if row == plain_row:
                continue
            top = y if top is None else top
            bottom = y + 1
            first = next(x for x in range(image.width) if row[x * 4:x * 4 + 3] != background)
            last = next(x for x in reversed(range(image.width))
                        if row[x * 4:x * 4 + 3] != background)
            left, right = min(left, first), max(right, last + 1)
        return None if top is None else (left, top, right, bottom)


class WaylandLog:
    """The program's windows as its WAYLAND_DEBUG record tells them: each xdg toplevel's title,
    app id, window geometry and the sizes the compositor configured, and its pop-ups (menus)."""

    REQUEST = re.compile(r"^\[[ 0-9.]+\]  -> (\w+)@(\d+)\.(\w+)\((.*)\)$")
    EVENT = re.compile(r"^\[[ 0-9.]+\] (\w+)@(\d+)\.(\w+)\((.*)\)$")
    NEW_ID = re.compile(r"new id (\w+)@(\d+)")

    def __init__(self, path):
        self.path = path

    def read(self):
        """Every toplevel and pop-up in the order made, and the protocol errors reported."""
        toplevels, popups, errors = [], [], []
        by_id = {}
        surface_of = {}
        with open(self.path, errors="replace") as file:
            for line in file:
                line = line.rstrip("\n")
                if "error" in line and ("Protocol error" in line or "xdg_wm_base" in line
                                        or line.startswith("[") and ".error(" in line):
                    errors.append(line)
                request = self.REQUEST.match(line)
                event = None if request else self.EVENT.match(line)
                match = request or event
                if match is None:
                    continue
                interface, number, message, arguments = match.groups()
                key = (interface, number)
                if request:
                    made = self.NEW_ID.search(arguments)
                    if made and message == "get_toplevel":
                        window = {"xdg_surface": number, "title": None, "app_id": None,
                                  "geometry": None, "geometries": [], "configured": [],
                                  "destroyed": False}
                        toplevels.append(window)
                        by_id[made.groups()] = window
                    elif made and message == "get_popup":
                        popup = {"done": False, "destroyed": False, "configured": False}
                        popups.append(popup)
                        by_id[made.groups()] = popup
                    elif interface == "xdg_toplevel" and key in by_id:
                        window = by_id[key]
                        if message == "set_title":
                            window["title"] = arguments.strip('"')
                        elif message == "set_app_id":
                            window["app_id"] = arguments.strip('"')
                        elif message == "destroy":
                            window["destroyed"] = True
                            del by_id[key]
                    elif interface == "xdg_popup" and key in by_id and message == "destroy":
                        by_id.pop(key)["destroyed"] = True
                    elif interface == "xdg_surface" and message == "set_window_geometry":
                        for window in toplevels:
                            if window["xdg_surface"] == number and not window["destroyed"]:
                                size = tuple(int(v) for v in arguments.split(", "))[2:]
                                window["geometry"] = size
                                window["geometries"].append(size)
                else:
                    if interface == "xdg_toplevel" and message == "configure" and key in by_id:
                        width, height = (int(v) for v in arguments.split(", ")[:2])
                        by_id[key]["configured"].append((width, height))
                    elif interface == "xdg_popup" and key in by_id:
                        if message == "popup_done":
                            by_id[key]["done"] = True
                        elif message == "configure":
                            by_id[key]["configured"] = True
        return toplevels, popups, errors

    def window(self, title):
        """The latest toplevel with this title that is still there, or None."""
        toplevels, _, _ = self.read()
        for window in reversed(toplevels):
            if window["title"] == title and not window["destroyed"]:
                return window
        return None

    def has_keyboard(self):
        """Whether the compositor's last word on the keyboard gave it to one of the program's
        surfaces: keys typed while another client holds it are that client's."""
        focus = None
        with open(self.path, errors="replace") as file:
            for line in file:
                if "wl_keyboard@" in line and "->" not in line:
                    if ".enter(" in line:
                        focus = True
                    elif ".leave(" in line:
                        focus = False
        return bool(focus)

    def shown_popups(self):
        """The pop-ups the compositor placed and has not taken down, nor the program closed."""
        _, popups, _ = self.read()
        return [popup for popup in popups
                if popup["configured"] and not popup["done"] and not popup["destroyed"]]
