"""A private X server with the program on it, for the end-to-end tests: starting and stopping
both, finding the program's windows, reading their pixels, sending input, and keeping score.

Xvfb picks a free display itself (-displayfd), so tests never collide with another X server.
Pixels and window state come through python-xlib; input goes through xdotool, the clipboard
through xclip, and ImageMagick's convert writes the screenshots.
"""

import hashlib
import os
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
                 tools=("xdotool", "xclip", "convert")):
        require_tools("Xvfb", *(["openbox"] if window_manager else []), *tools)
        # Without a bus of its own the program must not reach the user's session bus.
        self.session_bus = session_bus
        if not os.access(program, os.X_OK):
            print(f"e2e: {program} is not an executable", file=sys.stderr)
            sys.exit(2)
        self.program = program
        self.shots = shots
        self.window_manager = window_manager
        self.processes = []
        self.logs = []
        os.makedirs(shots, exist_ok=True)
        for name in os.listdir(shots):
            if name.endswith(".png") or name.endswith(".txt"):
                os.remove(os.path.join(shots, name))
        self.work = tempfile.mkdtemp(prefix="kalvetra-e2e.")
        self.runtime = os.path.join(self.work, "runtime")
        os.mkdir(self.runtime, 0o700)

    def __enter__(self):
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(130))
        try:
            self.start_x()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in self.processes:
            try:
                process.wait(timeout=2)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes = []
        shutil.rmtree(self.work, ignore_errors=True)

    # ---- the X server
    def spawn(self, command, log, **options):
        with open(os.path.join(self.work, log), "wb") as output:
            process = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL, **options)
        self.processes.append(process)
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
        if not self.session_bus:
            os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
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
        variables = dict(os.environ, LC_ALL="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb",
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
                self.program_window_numbers[number] = bool(wm_class and wm_class[0] == "Project1")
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
            if wm_class and wm_class[0] == "Project1":
                yield child
            elif depth < 2:
                yield from self.windows_in_tree(child, depth + 1)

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

    def wait_window(self, caption, timeout, process):
        found = None

        def mapped():
            nonlocal found
            found = self.visible_window(caption)
            return found is not None or process.poll() is not None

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

    def click_client(self, window, x, y):
        left, top, _, _ = self.client_box(window)
        self.xdotool("mousemove", "--sync", str(left + x), str(top + y), "click", "1")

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
