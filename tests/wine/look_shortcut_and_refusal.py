#!/usr/bin/python3
"""Opens the installed program from its Start-menu shortcut under Wine on an X server of its own
(Xvfb with openbox), and tries an older version's installer with its windows, as a user would: the
screenshots of the banner and of the installer's refusal are for a person to look at; the check
fails, naming it, when a window does not come or the installer does not end after its refusal.

Usage: look_shortcut_and_refusal.py SHORTCUT.lnk OLDER.msi SCREENSHOT_FOLDER
       (run by tests/wine/msi.sh with the program installed, in its Wine prefix, its server ended)
"""

import subprocess
import sys

from wine_session import WineSession, START_TIMEOUT, run
from wine_env import win_path

# The prefix's own locale; Wine captions the box so, where Windows names the product.
LOCALE = "C.UTF-8"
REFUSAL_CAPTION = "Install Failed"


def main(argv):
    if len(argv) != 4:
        print(f"usage: {argv[0]} SHORTCUT.lnk OLDER.msi SCREENSHOT_FOLDER", file=sys.stderr)
        return 2
    shortcut, older, shots = argv[1:]
    with WineSession(shots) as session:
        # Explorer's way of opening a shortcut.
        session.start_wine("shortcut", "start", "/unix", shortcut, locale=LOCALE)
        session.banner("start-menu-banner")
        session.end_wine()

        installer = session.start_wine("installer", "msiexec", "/i", win_path(older),
                                       locale=LOCALE)
        refusal = session.window(REFUSAL_CAPTION)
        session.wait_drawn(refusal)
        session.shot("installer-refuses-older")
        # OK, and the installer ends by itself, leaving nothing behind.
        session.xdotool("windowactivate", "--sync", str(refusal.id), "key", "Return")
        try:
            installer.wait(START_TIMEOUT)
        except subprocess.TimeoutExpired:
            print(f"look_shortcut_and_refusal.py: the installer did not end within "
                  f"{START_TIMEOUT:g} s of OK on its refusal", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(run(main))
