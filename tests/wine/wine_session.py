"""The X session of the checks under Wine: the X tests' own (tests/e2e/e2e_session.py), with Wine's
programs started in it and ended with it, and the steps a user takes through the program's
windows. Every wait has a limit and names what it awaited when it runs out (e2e_session.Timeout).
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))

import e2e_session  # noqa: E402
from e2e_session import BANNER_CAPTION, MAIN_CAPTION, Timeout, wait_for  # noqa: E402
from form_layout import Form  # noqa: E402
from wine_env import WINE, WINESERVER  # noqa: E402

HISTOGRAM_CAPTION = "Гистограмма"
# Wine starts a program in seconds, its first in a prefix in tens of seconds.
START_TIMEOUT = 60.0
STEP_TIMEOUT = 10.0


class WineSession(e2e_session.Session):
    """Xvfb with openbox for Windows programs under Wine, in the WINEPREFIX of the environment."""

    def __init__(self, shots):
        super().__init__(None, shots, tools=("xdotool", "convert"), window_class=None)

    def start_wine(self, log, *arguments, cwd=None, locale="ru_RU.UTF-8"):
        """A Windows program (or Wine's own: start, msiexec) on the session's display, run as a
        user's copy runs: on its own DLLs, not Qt's or MinGW's from Wine's search path."""
        environment = dict(os.environ, LC_ALL=locale)
        for variable in ("WINEPATH", "QT_QPA_FONTDIR"):
            environment.pop(variable, None)
        self.logs.append(log)
        return self.spawn([WINE, *arguments], f"{log}.log", env=environment, cwd=cwd)

    def end_wine(self):
        """Ends the prefix's programs and server while their display is still there."""
        subprocess.run([WINESERVER, "-k"], capture_output=True, timeout=30)
        subprocess.run([WINESERVER, "-w"], capture_output=True, timeout=60)

    def close(self):
        self.end_wine()
        super().close()

    def window(self, caption, timeout=START_TIMEOUT):
        return wait_for(f'window "{caption}"', lambda: self.visible_window(caption), timeout)

    def wait_drawn(self, window, box=None, timeout=STEP_TIMEOUT):
        """Waits until the box (the whole client area by default) shows more than one colour
        and two looks half a second apart agree: the window has drawn itself."""
        box = box or (0, 0, *self.client_box(window)[2:])
        last = None

        def drawn():
            nonlocal last
            image = self.client_image(window, box)
            now = image.data if image is not None and len(image.colours()) > 1 else None
            same, last = now is not None and now == last, now
            return same
        wait_for(f'drawing of "{self.caption(window)}" in {box}', drawn, timeout, 0.5)

    def shot(self, name):
        print(f"  {self.screenshot(name)}")

    def banner(self, shot=None):
        """The banner once it has drawn its first picture, with its screenshot when named."""
        banner = self.window(BANNER_CAPTION)
        self.wait_drawn(banner, Form("banner.ui").box("Image1"))
        if shot:
            self.shot(shot)
        return banner

    def pass_banner(self, banner):
        """The main window, once Enter has pressed «далее», which takes the focus when the
        slideshow ends."""
        def pressed():
            self.xdotool("windowactivate", "--sync", str(banner.id), "key", "Return")
            return self.visible_window(MAIN_CAPTION)
        return wait_for("main window after Enter on the banner's «далее»", pressed,
                        START_TIMEOUT, 0.5)

    @staticmethod
    def main_form():
        return Form("Unit1.ui")

    def press(self, main, count):
        """A count typed into the field and the generate button pressed, where the form puts
        them; the list drawn."""
        form = self.main_form()
        self.xdotool("windowactivate", "--sync", str(main.id))
        self.click_client(main, *form.centre("Edit_n"))
        self.xdotool("key", "ctrl+a", "type", str(count))
        self.click_client(main, *form.centre("Button_work"))
        self.wait_drawn(main, form.box("Memo"))

    def open_histogram(self, main):
        """The histogram from the list's context menu, whose item is the second from the
        bottom."""
        self.click_client(main, *self.main_form().centre("Memo"), button=3)
        wait_for("context menu of the list", self.popup_shown, STEP_TIMEOUT)
        self.xdotool("key", "Up", "Up", "Return")
        return self.window(HISTOGRAM_CAPTION, STEP_TIMEOUT)


def run(main):
    """Runs a check's main(), and ends it with the wait that ran out, named, as a failure."""
    try:
        return main(sys.argv)
    except Timeout as timeout:
        print(f"{os.path.basename(sys.argv[0])}: {timeout}", file=sys.stderr)
        return 1


def run_on_program(check):
    """Runs a check of the zip's program: its command line is PROGRAM_FOLDER SCREENSHOT_FOLDER, and
    check(session) is given a session in which the program is started under Wine."""

    def main(argv):
        if len(argv) != 3:
            print(f"usage: {argv[0]} PROGRAM_FOLDER SCREENSHOT_FOLDER", file=sys.stderr)
            return 2
        folder, shots = argv[1:]
        with WineSession(shots) as session:
            session.start_wine("program", "Project1.exe", cwd=folder)
            return check(session)

    return run(main)
