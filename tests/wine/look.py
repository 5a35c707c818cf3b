#!/usr/bin/python3
"""Opens the zip's program under Wine on an X server of its own (Xvfb with openbox), as a user
would: the banner, the main window after a press, the histogram. The screenshots are for a person
to look at; the check fails, naming it, when a window does not come or does not draw.

Usage: look.py PROGRAM_FOLDER SCREENSHOT_FOLDER   (a CTest test of the Windows build, in the
       WINEPREFIX that a fixture made for it with tests/wine/wine-env.sh)
"""

import sys

from wine_session import run_on_program


def look(session):
    main_window = session.pass_banner(session.banner("banner"))
    session.press(main_window, 25)
    session.shot("main-after-press")
    histogram = session.open_histogram(main_window)
    session.wait_drawn(histogram)
    session.shot("histogram")
    return 0


if __name__ == "__main__":
    sys.exit(run_on_program(look))
