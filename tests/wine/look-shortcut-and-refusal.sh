#!/usr/bin/env bash
# Opens the installed program from its Start-menu shortcut under Wine on an X server of its own
# (Xvfb with openbox), and tries an older version's installer with its windows, as a user would:
# the screenshots of the banner and of the installer's refusal are for a person to look at; the
# script fails when a window does not come.
# Usage: look-shortcut-and-refusal.sh SHORTCUT.lnk OLDER.msi SCREENSHOT_FOLDER
#        (run by tests/wine/msi.sh with the program installed, in its Wine prefix, its server ended)
set -euo pipefail
shortcut=$1
older=$2
shots=$3
deadline=60
source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/wine-env.sh"

for tool in Xvfb openbox xdotool import; do
    command -v $tool >/dev/null || { echo "look-shortcut-and-refusal.sh: $tool is missing" >&2; exit 1; }
done
rm -rf "$shots" && mkdir -p "$shots"
pids=()
stop() {
    # The prefix's programs and server first, while their display is still there.
    "$wineserver" -k 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    ((${#pids[@]} == 0)) || wait "${pids[0]}" 2>/dev/null || true
}
trap stop EXIT INT TERM

start_x_session look-shortcut-and-refusal.sh


# Explorer's way of opening a shortcut.
"$wine" start /unix "$shortcut" >/dev/null 2>&1
window Kalvetra >/dev/null
# The banner's pictures are drawn after it first shows.
sleep 2
shot start-menu-banner
"$wineserver" -k
"$wineserver" -w

# The installer's own windows: its refusal of an older version over this one.
"$wine" msiexec /i "$(win_path "$older")" >/dev/null 2>&1 &
installer=$!
# Wine captions the box so; Windows names the product there.
refusal=$(window "Install Failed")
sleep 1
shot installer-refuses-older
# OK, and the installer ends by itself, leaving nothing behind.
xdotool windowactivate --sync "$refusal" key Return
timeout $deadline tail --pid=$installer -f /dev/null
