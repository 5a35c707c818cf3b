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

import glob

from contrast import hex_colour, luminance, text_contrast
from e2e_session import BANNER_CAPTION, MAIN_CAPTION, START_TIMEOUT
from form_layout import Form

HISTOGRAM_CAPTION = "Гистограмма"
THEME = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
GTK_PLUGIN = "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"
BANNER = Form("banner.ui")
MAIN = Form("Unit1.ui")
# The link's row: the label sizes itself to its text within it.
LINK_BOX = MAIN.row("Label2")
FIGURES_WIDTH = 230
STEP_TIMEOUT = 10.0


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
            self.session.click_client(banner, *BANNER.centre("Button1"))
            self.main = self.session.visible_window(MAIN_CAPTION)
            return self.main is not None
        return e2e_session.wait_until(main_shown, START_TIMEOUT, 0.5)

    def check_link(self):
        self.session.wait_until_still(self.main, LINK_BOX, STEP_TIMEOUT)
        self.session.screenshot("main")
        background, ink, ratio = text_contrast(
            self.session.client_image(self.main, LINK_BOX).colours())
        return ratio >= 4.5, (f"the main window's link reads at {ratio:.2f}:1 ({hex_colour(ink)} "
                              f"on {hex_colour(background)}), 4.5:1 or better")

    def open_histogram(self):
        self.session.click_client(self.main, *MAIN.centre("Edit_n"))
        self.session.xdotool("type", "500")
        self.session.click_client(self.main, *MAIN.centre("Button_work"))
        self.session.click_client(self.main, *MAIN.centre("Memo"))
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
        counts = self.session.client_image(self.histogram, chart).colours()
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
