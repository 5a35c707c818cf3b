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

import sys

from wine_session import run_on_program
from e2e_session import Verdicts
from contrast import hex_colour, text_contrast

# The scheme's colours the windows must show, as sRGB.
FACE = (0, 0, 0)
HYPERLINK = (255, 255, 0)
FIGURES_WIDTH = 230


def check_high_contrast(session):
    verdicts = Verdicts()
    main_window = session.pass_banner(session.banner())
    form = session.main_form()
    link_row = form.row("Label2")
    session.wait_drawn(main_window, link_row)
    session.screenshot("main")
    _, _, width, height = session.client_box(main_window)
    face = session.client_image(main_window, (0, 0, width, height)).colours().most_common(1)[0][0]
    verdicts.judge(lambda: (face == FACE, f"the main window's face is the scheme's "
                                          f"{hex_colour(FACE)} ({hex_colour(face)})"))
    background, ink, ratio = text_contrast(
        session.client_image(main_window, link_row).colours())
    verdicts.judge(lambda: (ink == HYPERLINK and ratio >= 4.5,
                            f"the link is drawn in the scheme's hyperlink colour "
                            f"{hex_colour(HYPERLINK)} at 4.5:1 or better ({hex_colour(ink)} "
                            f"on {hex_colour(background)}, {ratio:.2f}:1)"))

    session.press(main_window, 500)
    histogram = session.open_histogram(main_window)
    _, _, width, height = session.client_box(histogram)
    chart = (0, 0, width - FIGURES_WIDTH, height)
    session.wait_drawn(histogram, chart)
    session.screenshot("histogram")
    counts = session.client_image(histogram, chart).colours()
    field = counts.most_common(1)[0][0]
    verdicts.judge(lambda: (field == FACE,
                            f"the chart is drawn on the scheme's window colour "
                            f"{hex_colour(FACE)} ({hex_colour(field)}, "
                            f"{counts[field] / sum(counts.values()):.0%} of it)"))
    return verdicts.summary(session)


if __name__ == "__main__":
    sys.exit(run_on_program(check_high_contrast))
