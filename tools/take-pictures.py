#!/usr/bin/python3
"""Takes the pictures of the program that the README and the AppStream entry show, from the built
program on a private X server (Xvfb with openbox), as a user would see it: each picture is one
window with its frame, cropped from the screen and made small with optipng.

Usage: tools/take-pictures.py [PROJECT1_BINARY]      default build/release/app/Project1

Writes, from the repository's root:
  docs/pictures/main-window.png           the main window after a press of 500 values
  docs/pictures/histogram-dark.png        the histogram of that list under Adwaita's dark theme
  resources/screenshots/main-window.png   the AppStream screenshot: the main window with ten
                                          values, as its caption in the metainfo says
A press seeds the list from the clock, so the values differ from one run to the next.
"""

import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The X tests' session: Xvfb, openbox, the program's windows and their pixels.
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.dont_write_bytecode = True

import e2e_session  # noqa: E402
from e2e_session import BANNER_CAPTION, MAIN_CAPTION, START_TIMEOUT  # noqa: E402
from form_layout import Form  # noqa: E402

HISTOGRAM_CAPTION = "Гистограмма"
DARK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
BANNER = Form("banner.ui")
MAIN = Form("Unit1.ui")
STEP_TIMEOUT = 10.0


class Pictures:
    def __init__(self, session, work):
        self.session = session
        self.work = work

    def main_window(self, theme):
        """Starts the program and passes its banner; the main window, or None."""
        program = self.session.start_program("pictures", theme)
        banner = self.session.wait_window(BANNER_CAPTION, START_TIMEOUT, program)
        if banner is None:
            return program, None
        found = None

        # "далее" shows after the slideshow's first round; it is pressed as soon as it is there.
        def main_shown():
            nonlocal found
            self.session.click_client(banner, *BANNER.centre("Button1"))
            found = self.session.visible_window(MAIN_CAPTION)
            return found is not None

        e2e_session.wait_until(main_shown, START_TIMEOUT, 0.5)
        return program, found

    def press(self, window, count):
        self.session.click_client(window, *MAIN.centre("Edit_n"))
        self.session.xdotool("key", "ctrl+a")
        self.session.xdotool("type", str(count))
        self.session.click_client(window, *MAIN.centre("Button_work"))
        # The pointer off the windows, so that nothing is drawn hovered.
        self.session.xdotool("mousemove", "--sync", "1020", "760")

    def open_histogram(self, main, program):
        self.session.click_client(main, *MAIN.centre("Memo"))
        # The list's menu from the keyboard; its last two items are the histogram and the command.
        self.session.xdotool("key", "shift+F10")
        e2e_session.wait_until(self.session.popup_shown, STEP_TIMEOUT)
        self.session.xdotool("key", "Up", "Up", "Return")
        self.session.xdotool("mousemove", "--sync", "1020", "760")
        return self.session.wait_window(HISTOGRAM_CAPTION, STEP_TIMEOUT, program)

    def frame_box(self, window):
        """The window with its frame on the screen: left, top, width, height."""
        left, top, width, height = self.session.client_box(window)
        extents = window.get_full_property(self.session.atoms["_NET_FRAME_EXTENTS"],
                                           e2e_session.Xatom.CARDINAL)
        frame_left, frame_right, frame_top, frame_bottom = (
            extents.value if extents is not None and len(extents.value) == 4 else (0, 0, 0, 0))
        return (left - frame_left, top - frame_top, width + frame_left + frame_right,
                height + frame_top + frame_bottom)

    def take(self, window, path):
        """Waits for the window to stop changing, then writes it, frame and all, to path."""
        _, _, width, height = self.session.client_box(window)
        if not self.session.wait_until_still(window, (0, 0, width, height), STEP_TIMEOUT):
            raise RuntimeError(f"{path}: the window did not settle")
        left, top, width, height = self.frame_box(window)
        screen = self.session.save_screenshot(self.session.grab_screen(), "screen")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["convert", screen, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                        "-strip", path], check=True)
        subprocess.run(["optipng", "-quiet", "-o5", "-strip", "all", path], check=True)
        print(f"{os.path.relpath(path, ROOT)}: {width}x{height}, {os.path.getsize(path)} bytes")


def main(argv):
    program = argv[1] if len(argv) > 1 else os.path.join(ROOT, "build/release/app/Project1")
    for tool in ("optipng", "convert"):
        if shutil.which(tool) is None:
            print(f"take-pictures: {tool} is missing (bash tools/install-packages.sh test)",
                  file=sys.stderr)
            return 1
    work = tempfile.mkdtemp(prefix="kalvetra-pictures.")
    try:
        with e2e_session.Session(program, work, tools=("xdotool", "convert")) as session:
            # The windows as a Russian user sees them, the decimal comma among it.
            session.use_russian_locale()
            pictures = Pictures(session, work)

            process, main = pictures.main_window({})
            if main is None:
                raise RuntimeError("the main window did not come")
            pictures.press(main, 10)
            pictures.take(main, os.path.join(ROOT, "resources/screenshots/main-window.png"))
            pictures.press(main, 500)
            pictures.take(main, os.path.join(ROOT, "docs/pictures/main-window.png"))
            session.stop(process)

            process, main = pictures.main_window(DARK)
            if main is None:
                raise RuntimeError("the main window did not come under the dark theme")
            pictures.press(main, 500)
            histogram = pictures.open_histogram(main, process)
            if histogram is None:
                raise RuntimeError("the histogram window did not come")
            pictures.take(histogram, os.path.join(ROOT, "docs/pictures/histogram-dark.png"))
            session.stop(process)
    except RuntimeError as error:
        print(f"take-pictures: {error}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
