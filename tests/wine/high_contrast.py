#!/usr/bin/python3
"""Opens the zip's program under Wine with Windows' black high-contrast scheme, on an X server of
its own (Xvfb with openbox), and reads off the screen what the scheme must reach: the main
window's site link drawn in the scheme's hyperlink colour and reading at 4.5:1 or better (WCAG 2)
on the window's face, and the histogram's chart drawn on the scheme's window colour.

The scheme lives in a Wine prefix of its own, WINEPREFIX, which a CTest fixture makes before the
run with tests/wine/wine-env.sh (the tests' registry files and the scheme) and removes after it:
the system's colours are read when Wine's session starts, and the other prefixes keep Windows'
usual ones.

Usage: high_contrast.py PROGRAM_FOLDER SCREENSHOT_FOLDER   (a CTest test of the Windows build)
Exit status: 0 when every check passes, 1 when one fails or a window does not come.
"""

import collections
import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
from wine_env import WINE, WINESERVER  # noqa: E402

DEADLINE = 60.0

# The scheme's colours the windows must show, as sRGB.
FACE = (0, 0, 0)
HYPERLINK = (255, 255, 0)

BANNER_CAPTION = "Kalvetra"
MAIN_CAPTION = "Нормальный закон распределения"
HISTOGRAM_CAPTION = "Гистограмма"
LINK_BOX = (8, 312, 100, 13)  # the link's row in the main window; the label is sized to its text
EDIT_AT = (60, 53)
WORK_AT = (200, 52)
MEMO_AT = (160, 180)
FIGURES_WIDTH = 230


def luminance(rgb):
    """WCAG 2 relative luminance of 8-bit sRGB."""
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = rgb
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def wait_until(condition, timeout=DEADLINE, step=0.1):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, **options)


class Screen:
    """Xvfb with openbox, and the X tools that read it: on the display given, or else on one that
    Xvfb finds free, so that no other X server on the machine takes the program's windows."""

    def __init__(self, display, shots):
        self.display = display
        self.shots = shots
        self.processes = []

    def __enter__(self):
        try:
            self.start_x_server()
            self.start("openbox")
            if not wait_until(lambda: b"window id" in self.output("xprop", "-root",
                                                                   "_NET_SUPPORTING_WM_CHECK")):
                raise RuntimeError("openbox did not start on " + self.display)
        except BaseException:
            self.__exit__()
            raise
        return self

    def start_x_server(self):
        # Without -noreset, Xvfb starts itself anew whenever its last client leaves, as the
        # readiness check below does, and a client connecting meanwhile is refused.
        options = ["-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"]
        if self.display:
            if subprocess.run(["xdpyinfo", "-display", self.display],
                              capture_output=True).returncode == 0:
                raise RuntimeError("display %s is in use" % self.display)
            self.environment = dict(os.environ, DISPLAY=self.display)
            self.start("Xvfb", self.display, *options)
        else:
            # Xvfb writes the display's number once it accepts connections.
            reading, writing = os.pipe()
            self.environment = dict(os.environ)
            self.start("Xvfb", "-displayfd", str(writing), *options, pass_fds=(writing,))
            os.close(writing)
            with os.fdopen(reading) as number:
                self.display = ":" + number.readline().strip()
            if self.display == ":":
                raise RuntimeError("Xvfb did not start")
            self.environment["DISPLAY"] = self.display
        if not wait_until(lambda: self.tool_succeeds("xdpyinfo")):
            raise RuntimeError("no X server on " + self.display)

    def __exit__(self, *_):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()

    def start(self, *command, **options):
        process = subprocess.Popen(command, env=options.pop("env", self.environment),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   **options)
        self.processes.append(process)
        return process

    def output(self, *command):
        result = subprocess.run(command, env=self.environment, capture_output=True)
        return result.stdout if result.returncode == 0 else b""

    def tool_succeeds(self, *command):
        return subprocess.run(command, env=self.environment, capture_output=True).returncode == 0

    def window(self, caption):
        """The shown window with this caption; xdotool's own search misses Cyrillic captions."""
        for line in self.output("xdotool", "search", "--onlyvisible", "--name", ".").split():
            if self.output("xdotool", "getwindowname", line).decode().strip() == caption:
                return line.decode()
        return None

    def wait_window(self, caption):
        return wait_until(lambda: self.window(caption))

    def xdotool(self, *arguments):
        subprocess.run(("xdotool",) + arguments, env=self.environment, capture_output=True)

    def click(self, window, at, button=1):
        self.xdotool("mousemove", "--window", window, str(at[0]), str(at[1]), "click",
                     str(button))

    def size(self, window):
        fields = dict(line.split(":", 1) for line in
                      self.output("xwininfo", "-id", window).decode().splitlines() if ":" in line)
        return int(fields["  Width"]), int(fields["  Height"])

    def shot(self, window, name):
        """The window's client area as a PNG for a person, and its pixels as rows of (r, g, b)."""
        path = self.shots / (name + ".png")
        run("import", "-window", window, str(path), env=self.environment)
        width, height = self.size(window)
        data = run("convert", str(path), "-depth", "8", "rgb:-").stdout
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]

    def steady_shot(self, window, name, box):
        """A shot once the box looks the same twice running: the window has drawn itself."""
        def crop(pixels):
            x, y, width, height = box
            return [row[x:x + width] for row in pixels[y:y + height]]
        previous = [None]

        def steady():
            pixels = self.shot(window, name)
            if crop(pixels) == previous[0]:
                return pixels
            previous[0] = crop(pixels)
            return None
        return wait_until(steady, 10, 0.5)


def colours(pixels, box):
    x, y, width, height = box
    return collections.Counter(colour for row in pixels[y:y + height]
                               for colour in row[x:x + width])


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PROGRAM_FOLDER SCREENSHOT_FOLDER", file=sys.stderr)
        return 2
    folder = pathlib.Path(argv[1])
    shots = pathlib.Path(argv[2])
    for tool in ("Xvfb", "openbox", "xdotool", "xwininfo", "import", "convert"):
        if shutil.which(tool) is None:
            print(f"high_contrast.py: {tool} is missing", file=sys.stderr)
            return 1
    shutil.rmtree(shots, ignore_errors=True)
    shots.mkdir(parents=True)
    wine = dict(os.environ, LC_ALL="ru_RU.UTF-8")
    wine.pop("WINEPATH", None)
    wine.pop("QT_QPA_FONTDIR", None)
    failures = []

    def judge(ok, text):
        print(("  ok: " if ok else "  FAILED: ") + text)
        if not ok:
            failures.append(text)

    with Screen(os.environ.get("KALVETRA_WINE_DISPLAY"), shots) as screen:
        wine["DISPLAY"] = screen.display
        program = screen.start(WINE, "Project1.exe", cwd=folder, env=wine)
        try:
            banner = screen.wait_window(BANNER_CAPTION)
            if banner is None:
                print("high_contrast.py: no banner", file=sys.stderr)
                return 1
            # "далее" takes the focus when the slideshow ends; Enter presses it.
            def main_window():
                screen.xdotool("windowactivate", "--sync", banner, "key", "Return")
                return screen.window(MAIN_CAPTION)
            main = wait_until(main_window, DEADLINE, 0.5)
            if main is None:
                print("high_contrast.py: no main window", file=sys.stderr)
                return 1
            screen.xdotool("windowactivate", "--sync", main)
            pixels = screen.steady_shot(main, "main", LINK_BOX)
            face = colours(pixels, (0, 0, len(pixels[0]), len(pixels))).most_common(1)[0][0]
            judge(face == FACE, f"the main window's face is the scheme's {hex_colour(FACE)} "
                                f"({hex_colour(face)})")
            link = colours(pixels, LINK_BOX)
            background = link.most_common(1)[0][0]
            ink = max(link, key=lambda colour: contrast(colour, background))
            ratio = contrast(ink, background)
            judge(ink == HYPERLINK and ratio >= 4.5,
                  f"the link is drawn in the scheme's hyperlink colour {hex_colour(HYPERLINK)} "
                  f"at 4.5:1 or better ({hex_colour(ink)} on {hex_colour(background)}, "
                  f"{ratio:.2f}:1)")

            # A list, then the histogram from the list's context menu: its item is the second
            # from the bottom.
            screen.click(main, EDIT_AT)
            screen.xdotool("click", "--repeat", "2", "1", "type", "500")
            screen.click(main, WORK_AT)
            screen.click(main, MEMO_AT, 3)
            screen.xdotool("key", "Up", "Up", "Return")
            histogram = screen.wait_window(HISTOGRAM_CAPTION)
            if histogram is None:
                judge(False, "the histogram window opens from the list's menu")
            else:
                width, height = screen.size(histogram)
                chart = (0, 0, width - FIGURES_WIDTH, height)
                pixels = screen.steady_shot(histogram, "histogram", chart)
                counts = colours(pixels, chart)
                field = counts.most_common(1)[0][0]
                judge(field == FACE,
                      f"the chart is drawn on the scheme's window colour {hex_colour(FACE)} "
                      f"({hex_colour(field)}, {counts[field] / sum(counts.values()):.0%} of it)")
        finally:
            program.terminate()
            subprocess.run((WINESERVER, "-k"), env=wine, capture_output=True)
            subprocess.run((WINESERVER, "-w"), env=wine, capture_output=True)
    # The screenshots are what a person looks at.
    for shot in sorted(shots.glob("*.png")):
        print(f"  {shot}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
