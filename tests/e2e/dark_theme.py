#!/usr/bin/python3
"""Runs the built program under Debian's GTK platform theme with Adwaita's dark variant, on a
private X server (Xvfb + openbox), and reads contrasts off the screen as WCAG 2 works them out:
the main window's site link must read at 4.5:1 on the dark face, and the histogram's chart must
be drawn on a dark field like the rest of the window.

Usage: dark_theme.py PROJECT1_BINARY SCREENSHOT_FOLDER
Exit status: 0 when every check passes, 1 when one fails, 77 when a tool it needs is missing (1
with KALVETRA_REQUIRE_X_TESTS=1, as the test command runs it).
"""

import sys

# The helper modules are imported from the source folder, which must stay clean.
sys.dont_write_bytecode = True

from missing_tool import missing

try:
    import e2e_session
except ImportError as error:
    missing("dark theme", f"the Python module {error.name}")

import collections
import glob

from e2e_session import BANNER_CAPTION, MAIN_CAPTION, START_TIMEOUT

HISTOGRAM_CAPTION = "Гистограмма"
THEME = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
GTK_PLUGIN = "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"
CONTINUE_CENTRE = (359, 285)
LINK_BOX = (8, 312, 100, 13)  # the link's row; the label is sized to its text within it
EDIT_CENTRE = (60, 53)
WORK_CENTRE = (200, 52)
MEMO_CENTRE = (150, 150)
FIGURES_WIDTH = 230
STEP_TIMEOUT = 10.0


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


def colours(image):
    """Colour counts of an image, as (red, green, blue); the server sends blue first."""
    return collections.Counter((image.data[i + 2], image.data[i + 1], image.data[i])
                               for row in range(image.height)
                               for i in range(row * image.stride,
                                              row * image.stride + image.width * 4, 4))


def text_contrast(image):
    """The colour filling most of the image, the one standing out most from it, and their
    contrast: on a line of text, its background, its ink and how well it reads."""
    counts = colours(image)
    background = counts.most_common(1)[0][0]
    ink = max(counts, key=lambda colour: contrast(colour, background))
    return background, ink, contrast(background, ink)


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


class DarkRun:
    def __init__(self, session):
        self.session = session
        self.program = None
        self.main = None
        self.histogram = None

    def start(self):
        self.program = self.session.start_program("dark", THEME)
        banner = self.session.wait_window(BANNER_CAPTION, START_TIMEOUT, self.program)
        if banner is None:
            return False
        # "далее" shows after the slideshow's first round; it is pressed as soon as it is there.
        def main_shown():
            self.session.click_client(banner, *CONTINUE_CENTRE)
            self.main = self.session.visible_window(MAIN_CAPTION)
            return self.main is not None
        return e2e_session.wait_until(main_shown, START_TIMEOUT, 0.5)

    def check_link(self):
        self.session.wait_until_still(self.main, LINK_BOX, STEP_TIMEOUT)
        self.session.screenshot("main")
        background, ink, ratio = text_contrast(self.session.client_image(self.main, LINK_BOX))
        return ratio >= 4.5, (f"the main window's link reads at {ratio:.2f}:1 ({hex_colour(ink)} "
                              f"on {hex_colour(background)}), 4.5:1 or better")

    def open_histogram(self):
        self.session.click_client(self.main, *EDIT_CENTRE)
        self.session.xdotool("type", "500")
        self.session.click_client(self.main, *WORK_CENTRE)
        self.session.click_client(self.main, *MEMO_CENTRE)
        # The list's menu from the keyboard; its last two items are the histogram and the command.
        self.session.xdotool("key", "shift+F10")
        e2e_session.wait_until(self.session.popup_shown, STEP_TIMEOUT)
        self.session.xdotool("key", "Up", "Up", "Return")
        self.histogram = self.session.wait_window(HISTOGRAM_CAPTION, STEP_TIMEOUT, self.program)
        return self.histogram is not None

    def check_chart(self):
        if self.histogram is None:
            return False, "the histogram window opens from the list's menu"
        _, _, width, height = self.session.client_box(self.histogram)
        chart = (0, 0, width - FIGURES_WIDTH, height)
        self.session.wait_until_still(self.histogram, chart, STEP_TIMEOUT)
        self.session.screenshot("histogram")
        counts = colours(self.session.client_image(self.histogram, chart))
        field = counts.most_common(1)[0][0]
        bright = sum(n for colour, n in counts.items() if luminance(colour) > 0.5)
        share = bright / sum(counts.values())
        ok = luminance(field) < 0.05 and share < 0.25
        return ok, (f"the chart is drawn on a dark field ({hex_colour(field)}, luminance "
                    f"{luminance(field):.3f}; {share:.0%} of it bright)")


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PROJECT1_BINARY SCREENSHOT_FOLDER", file=sys.stderr)
        return 2
    if not glob.glob(GTK_PLUGIN):
        missing("dark theme", f"qt6-gtk-platformtheme ({GTK_PLUGIN})")
    with e2e_session.Session(argv[1], argv[2]) as session:
        verdicts = e2e_session.Verdicts()
        run = DarkRun(session)
        if not run.start():
            verdicts.fail("the main window is mapped after «далее» under Adwaita:dark")
            return verdicts.summary(session)
        verdicts.judge(run.check_link)
        run.open_histogram()
        verdicts.judge(run.check_chart)
        session.stop(run.program)
        return verdicts.summary(session)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
