#!/usr/bin/python3
"""Drives the built program under a Wayland compositor, Debian's weston, through Qt's Wayland
platform with no X display beside it: the banner's timeline and "далее", a press, the list's menu
by the keyboard (Shift+F10, the Menu key) and by the pointer, "Копировать команду" after other
programs have taken the keyboard, its command run and compared with the list, the histogram and
its figures, the compositor's maximise and full screen of each window from its keys and from the
title bar, the windows' app id, and at scale 2 the windows drawn at twice their pixels.

Usage: wayland.py PROJECT1_BINARY SCREENSHOT_FOLDER
Exit status: 0 when every check passes, 1 when one fails, 77 when a tool it needs is missing (1
with KALVETRA_REQUIRE_X_TESTS=1, as the test command runs it).

Input goes through weston's X11 backend on a private Xvfb, whose screen is weston's output, and
pictures are that screen's pixels; the run at scale 2 uses the headless backend and weston's
screenshooter. The program's windows are read from its own record of the Wayland protocol
(WAYLAND_DEBUG): a Wayland client cannot see where any window is, and the compositor places them.
"""

import sys

# The helper modules are imported from the source folder, which must stay clean.
sys.dont_write_bytecode = True

from missing_tool import missing

try:
    import e2e_session
except ImportError as error:
    missing("e2e", f"the Python module {error.name}")

import hashlib
import os
import re
import shutil
import subprocess
import time

from e2e_session import BANNER_CAPTION, MAIN_CAPTION, START_TIMEOUT, Image, wait_until
from form_layout import Form

HISTOGRAM_CAPTION = "Гистограмма"
WAIT = 10.0
BANNER = Form("banner.ui")
MAIN = Form("Unit1.ui")
# Qt 6.4's own title bar and border (its "bradient" decoration), which weston leaves to clients.
BORDER, TITLE_BAR = 3, 30
# The title bar's maximise button, from the frame's right edge and top.
MAXIMISE_BUTTON = (39, 15)
SLIDE_ROWS = (0, 100, 399, 173)
COUNT = 500
COMMAND = re.compile(r"^Project1 --count 500 --seed 0x[0-9A-F]{8}$")


def app_id():
    top = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
        __file__)))), "CMakeLists.txt")
    with open(top) as file:
        return re.search(r"set\(KALVETRA_APP_ID (\S+)\)", file.read()).group(1)


def digest(image, box):
    return hashlib.md5(image.crop(*box)).hexdigest()


class Drive:
    """One run of the program on weston's X11 backend, from the banner to «Выход»."""

    def __init__(self, session, verdicts):
        self.session = session
        self.verdicts = verdicts
        self.program = None
        self.log = session.program_log("wayland")

    def check(self, ok, text):
        (self.verdicts.succeed if ok else self.verdicts.fail)(text)
        return ok

    def alive(self):
        return self.program.poll() is None

    def clipboard(self):
        """The clipboard's text, read by wl-paste, which takes the keyboard from the program for
        a moment; returns once the compositor has given it back."""
        text = self.session.clipboard()
        wait_until(self.log.has_keyboard, WAIT)
        return text

    def screen(self):
        return self.session.grab_screen()

    def frame(self):
        """The one window over the desktop, as (left, top, right, bottom) of its frame."""
        image = self.screen()
        return self.session.frame_box(image) if image is not None else None

    def client_origin(self):
        frame = self.frame()
        return (frame[0] + BORDER, frame[1] + TITLE_BAR) if frame else (0, 0)

    def click(self, x, y, button=1):
        self.session.click(x, y, button)

    def keys(self, *keys):
        self.session.xdotool("key", "--delay", "60", *keys)

    def wait_window(self, title):
        """The toplevel with this title once the compositor has configured it and it has drawn."""
        return wait_until(lambda: (window := self.log.window(title)) is not None
                          and window["geometry"] is not None, START_TIMEOUT) and \
            self.log.window(title)

    # ---- the banner
    def start(self):
        self.program = self.session.start_program("wayland", protocol=True)
        banner = self.wait_window(BANNER_CAPTION)
        self.t0 = time.monotonic()
        if not self.check(bool(banner), "the banner is a Wayland toplevel captioned "
                                        f"'{BANNER_CAPTION}'"):
            return False
        wait_until(lambda: self.frame() is not None, WAIT)
        frame = self.frame()
        size = (frame[2] - frame[0], frame[3] - frame[1]) if frame else None
        self.check(banner["geometry"] == (399 + 2 * BORDER, 317 + TITLE_BAR + BORDER)
                   and size == banner["geometry"],
                   f"the banner's client area is 399×317 inside Qt's title bar and border "
                   f"(window {banner['geometry']}, drawn {size})")
        self.session.screenshot("01-banner")
        return True

    def watch_timeline(self):
        """The slides as they change, until the continue button shows with slide 1 back."""
        left, top = self.client_origin()
        slide_box = (left + SLIDE_ROWS[0], top + SLIDE_ROWS[1], SLIDE_ROWS[2], SLIDE_ROWS[3])
        bx, by, bw, bh = BANNER.box("Button1")
        button_box = (left + bx, top + by, bw, bh)
        looks = []
        while time.monotonic() - self.t0 < 9.0 and self.alive():
            image = self.screen()
            at = time.monotonic() - self.t0
            looks.append((at, digest(image, slide_box), digest(image, button_box)))
            if len(looks) > 2 and looks[-1][2] != looks[0][2] and looks[-1][2] == looks[-2][2]:
                break
            time.sleep(0.05)
        # A look counts once the next agrees with it (a repaint may be caught half done).
        settled = [look for look, after in zip(looks, looks[1:]) if look[1:] == after[1:]]
        changes = []
        for at, slide, button in settled:
            if not changes or changes[-1][1] != slide:
                changes.append((at, slide, button))
        slides = [slide for _, slide, _ in changes]
        times = ", ".join(f"{at:.2f} s" for at, _, _ in changes)
        self.check(len(slides) >= 4 and len(set(slides[:3])) == 3 and slides[3] == slides[0],
                   f"the slides follow one another, slide 1 coming back (changes at {times})")
        self.check(len(changes) >= 2 and changes[1][0] < 2.5,
                   "slide 2 replaces slide 1 about 1 s in "
                   f"({changes[1][0]:.2f} s)" if len(changes) >= 2 else "(never)")
        shown = [at for at, _, button in settled if button != looks[0][2]]
        back = changes[3][0] if len(changes) >= 4 else None
        self.check(bool(shown) and back is not None and shown[0] >= back - 0.2,
                   "the continue button shows once slide 1 is back, not before "
                   f"(at {shown[0]:.2f} s)" if shown else "the continue button never showed")
        self.session.screenshot("02-banner-continue")

    # ---- maximise and full screen
    def maximised(self, title, keys=None, click=None, full_screen=False):
        """Maximises (or makes full screen) the window, by keys or a click, and back, and says
        whether the program took the compositor's size and lived on."""
        before = self.log.window(title)
        if before is None:
            return self.check(False, f"'{title}' is there to maximise")
        normal = before["geometry"]
        configured = len(before["configured"])
        if click:
            self.click(*click)
        else:
            self.keys(keys)

        def taken():
            window = self.log.window(title)
            if window is None or not self.alive():
                return True
            sizes = [size for size in window["configured"][configured:] if size != (0, 0)]
            return bool(sizes) and (window["geometry"] == sizes[-1] or full_screen
                                    and window["geometry"] != normal)

        wait_until(taken, WAIT)
        window = self.log.window(title)
        sizes = [size for size in window["configured"][configured:] if size != (0, 0)] \
            if window else []
        state = "full screen" if full_screen else "maximised"
        name = re.sub(r"\W+", "-", f"{title}-{state}").lower()
        self.session.screenshot(f"03-{name}")
        took = bool(sizes) and self.alive() and window is not None and (
            window["geometry"] == sizes[-1] if not full_screen else
            window["geometry"][0] <= sizes[-1][0] and window["geometry"][1] <= sizes[-1][1])
        how = "a click on its title bar's button" if click else keys
        self.check(took, f"'{title}' {state} by {how} takes the compositor's size "
                         f"({sizes[-1] if sizes else 'none configured'}, window "
                         f"{window['geometry'] if window else 'gone'}), and the program runs on")
        self.keys(keys if keys else "super+shift+m")
        wait_until(lambda: not self.alive() or (w := self.log.window(title)) is not None
                   and w["geometry"] == normal, WAIT)
        window = self.log.window(title)
        return self.check(self.alive() and window is not None and window["geometry"] == normal,
                          f"'{title}' back from {state} has its size again ({normal})")

    def maximise_banner(self):
        frame = self.frame()
        right, top = frame[2], frame[1]
        self.maximised(BANNER_CAPTION, click=(right - MAXIMISE_BUTTON[0], top + MAXIMISE_BUTTON[1]))
        self.maximised(BANNER_CAPTION, keys="super+shift+m")
        self.maximised(BANNER_CAPTION, keys="super+shift+f", full_screen=True)

    # ---- the main window
    def continue_to_main(self):
        # Back from full screen the compositor may have put the banner elsewhere.
        wait_until(lambda: (frame := self.frame()) is not None
                   and frame[2] - frame[0] == 399 + 2 * BORDER, WAIT)
        left, top = self.client_origin()
        cx, cy = BANNER.centre("Button1")
        self.click(left + cx, top + cy)
        main = self.wait_window(MAIN_CAPTION)
        gone = wait_until(lambda: self.log.window(BANNER_CAPTION) is None, WAIT)
        self.session.screenshot("04-main")
        return self.check(bool(main) and gone,
                          "clicking 'далее' takes the banner down and shows the main window")

    def press(self):
        wait_until(lambda: (frame := self.frame()) is not None
                   and frame[2] - frame[0] == self.log.window(MAIN_CAPTION)["geometry"][0], WAIT)
        # The caret is in the count field when the window opens.
        self.keys(*str(COUNT))
        left, top = self.client_origin()
        cx, cy = MAIN.centre("Button_work")
        self.click(left + cx, top + cy)
        self.keys("Tab", "ctrl+a", "ctrl+c")
        listed = ""

        def copied():
            nonlocal listed
            listed = self.clipboard()
            return listed.count("\n") >= COUNT

        wait_until(copied, WAIT)
        self.listed = listed
        self.keys("ctrl+End")
        self.session.screenshot("05-list")
        lines = listed.splitlines()
        return self.check(len(lines) == COUNT and all(re.match(r"^-?\d+(,\d+)?(E-\d+)?$", line)
                                                      for line in lines),
                          f"typing {COUNT} and clicking the button lists {COUNT} values "
                          f"({len(lines)} lines read back through the Wayland clipboard)")

    def menu_opens(self, how, *keys, click=None):
        shown_before = len(self.log.shown_popups())
        if click:
            self.click(*click, button=3)
        else:
            self.keys(*keys)
        ok = wait_until(lambda: len(self.log.shown_popups()) > shown_before, 5.0)
        self.session.screenshot(f"06-menu-{re.sub(r'[^a-z0-9]+', '-', how.lower())}")
        self.check(ok and self.alive(), f"{how} in the list opens its menu")
        return ok

    def close_menu(self):
        self.keys("Escape")
        wait_until(lambda: not self.log.shown_popups(), 5.0)

    def menus(self):
        # Another program takes the keyboard for a moment each time the clipboard is read.
        self.clipboard()
        self.clipboard()
        if self.menu_opens("Shift+F10", "shift+F10"):
            self.close_menu()
        if self.menu_opens("the Menu key", "Menu"):
            self.close_menu()
        left, top = self.client_origin()
        mx, my = MAIN.centre("Memo")
        if self.menu_opens("a right click", click=(left + mx, top + my)):
            self.close_menu()
        # The click put the caret in the list, and the focus there.

    def copy_command(self):
        self.clipboard()
        command = ""
        if self.menu_opens("Shift+F10, after the clipboard was read", "shift+F10"):
            self.keys("Up", "Return")

            def copied():
                nonlocal command
                command = self.clipboard()
                return COMMAND.match(command) is not None

            wait_until(copied, WAIT)
        self.command = command
        self.check(COMMAND.match(command) is not None,
                   f"'Копировать команду' copies the press's command after the focus changes "
                   f"({command[:60]!r})")
        if not COMMAND.match(command):
            return
        written = subprocess.run([self.session.program, *command.split()[1:]],
                                 capture_output=True, text=True, timeout=60,
                                 env=dict(os.environ, LC_ALL=e2e_session.RUSSIAN)).stdout
        self.check(written == self.listed,
                   "the copied command, run, writes the list line for line "
                   f"({written.count(chr(10))} lines)")

    def histogram(self):
        if self.menu_opens("Shift+F10 for the histogram", "shift+F10"):
            self.keys("Up", "Up", "Return")
        window = self.wait_window(HISTOGRAM_CAPTION)
        if not self.check(bool(window), "'Гистограмма…' opens the histogram window"):
            return
        # The figures are the window's text: Tab reaches them after the chart.
        figures = ""
        for _ in range(3):
            self.keys("Tab", "ctrl+a", "ctrl+c")
            time.sleep(0.2)
            figures = self.clipboard()
            if figures.startswith("n = "):
                break
        self.session.screenshot("07-histogram")
        self.session.write_text("figures.txt", figures)
        ok = (figures.startswith(f"n = {COUNT}\n") and f"\n{self.command}\n" in figures
              and "вручную" not in figures)
        self.check(ok, "the histogram's figures count the list and name its press's command "
                       f"({figures.splitlines()[:1]})")

    def maximise_others(self):
        self.maximised(HISTOGRAM_CAPTION, keys="super+shift+m")
        self.maximised(HISTOGRAM_CAPTION, keys="super+shift+f", full_screen=True)
        self.keys("Escape")
        wait_until(lambda: self.log.window(HISTOGRAM_CAPTION) is None, WAIT)
        # Weston gives the keyboard to no window when one closes: a click gives it back.
        wait_until(lambda: (frame := self.frame()) is not None
                   and frame[2] - frame[0] == self.log.window(MAIN_CAPTION)["geometry"][0], WAIT)
        left, top = self.client_origin()
        self.click(left + MAIN.centre("Label1")[0], top + MAIN.centre("Label1")[1])
        wait_until(self.log.has_keyboard, WAIT)
        self.maximised(MAIN_CAPTION, keys="super+shift+m")
        self.maximised(MAIN_CAPTION, keys="super+shift+f", full_screen=True)

    def app_ids(self):
        toplevels, _, errors = self.log.read()
        wanted = app_id()
        given = {(window["title"], window["app_id"]) for window in toplevels}
        self.check(len(given) >= 3 and all(app == wanted for _, app in given),
                   f"every window gives the desktop entry's name as its app id ({sorted(given)})")
        self.check(not errors, f"no protocol error ({errors[:1]})")

    def exit(self):
        wait_until(lambda: (frame := self.frame()) is not None, WAIT)
        left, top = self.client_origin()
        cx, cy = MAIN.centre("Button_exit")
        self.click(left + cx, top + cy)
        status = self.session.wait_exit(self.program, 20.0)
        self.check(status == 0, f"clicking 'Выход' ends the program with status 0 ({status})")


def keep_record(session, name):
    """The program's own output, less its protocol record, which goes beside the pictures."""
    path = os.path.join(session.work, f"{name}.log")
    if not os.path.exists(path):
        return
    shutil.copy(path, os.path.join(session.shots, f"{name}-protocol.log"))
    print(f"---- program output ({name}; its Wayland protocol in {name}-protocol.log) ----")
    with open(path, errors="replace") as file:
        print("".join(line for line in file if not line.startswith("[")), end="")
    print("----", flush=True)


def scale_two(shots, program, verdicts):
    """The banner at scale 2 on weston's headless backend: drawn into buffers of twice its
    size, and on the screen at that size."""
    with e2e_session.WaylandSession(program, shots, backend="headless", scale=2) as session:
        process = session.start_program("scale2", protocol=True)
        log = session.program_log("scale2")
        wait_until(lambda: (banner := log.window(BANNER_CAPTION)) is not None
                   and banner["geometry"] is not None, START_TIMEOUT)
        time.sleep(0.5)
        with open(os.path.join(session.work, "scale2.log"), errors="replace") as file:
            record = file.read()
        width, height = 399 + 2 * BORDER, 317 + TITLE_BAR + BORDER
        doubled = (f"set_buffer_scale(2)" in record
                   and re.search(rf"create_buffer\(new id wl_buffer@\d+, \d+, {2 * width}, "
                                 rf"{2 * height},", record) is not None)
        path = session.weston_screenshot("08-scale2-banner")
        drawn = None
        if path:
            size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                                  text=True).stdout.split()
            raw = subprocess.run(["convert", path, "rgba:-"], capture_output=True).stdout
            if len(size) == 2:
                image = Image(raw, int(size[0]), int(size[1]))
                box = session.frame_box(image)
                drawn = (box[2] - box[0], box[3] - box[1]) if box else None
        ok = doubled and drawn == (2 * width, 2 * height) and process.poll() is None
        (verdicts.succeed if ok else verdicts.fail)(
            f"at scale 2 the banner draws into buffers of {2 * width}×{2 * height} and shows at "
            f"that size ({drawn})")
        if not ok:
            keep_record(session, "scale2")
        session.stop(process)


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PROJECT1_BINARY SCREENSHOT_FOLDER", file=sys.stderr)
        return 2
    verdicts = e2e_session.Verdicts()
    with e2e_session.WaylandSession(argv[1], argv[2]) as session:
        drive = Drive(session, verdicts)
        if drive.start():
            drive.watch_timeline()
            drive.maximise_banner()
            if drive.continue_to_main() and drive.press():
                drive.menus()
                drive.copy_command()
                drive.histogram()
                drive.maximise_others()
                drive.app_ids()
                drive.exit()
        session.stop(drive.program)
        if verdicts.failed:
            keep_record(session, "wayland")
    shots = os.path.join(argv[2], "scale2")
    scale_two(shots, argv[1], verdicts)
    print(f"e2e: pictures in {argv[2]}")
    print(f"e2e: {verdicts.passed} passed, {verdicts.failed} failed")
    return 0 if verdicts.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
