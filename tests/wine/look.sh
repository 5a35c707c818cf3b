#!/usr/bin/env bash
# Opens the zip's program under Wine on an X server of its own (Xvfb with openbox), as a user
# would: the banner, the main window after a press, the histogram. The screenshots are for a
# person to look at; the script fails when a window does not come.
# Usage: look.sh PROGRAM_FOLDER SCREENSHOT_FOLDER   (a CTest test of the Windows build, in the
#        WINEPREFIX that tests/wine/wine-env.sh made for it)
set -euo pipefail
folder=$1
shots=$2
deadline=60
source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/wine-env.sh"
unset WINEPATH QT_QPA_FONTDIR

for tool in Xvfb openbox xdotool import; do
    command -v $tool >/dev/null || { echo "look.sh: $tool is missing" >&2; exit 1; }
done
rm -rf "$shots" && mkdir -p "$shots"
pids=()
# The program first, then its window manager, then the X server they both need.
stop() {
    local i
    "$wineserver" -k 2>/dev/null || true
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    ((${#pids[@]} == 0)) || wait "${pids[0]}" 2>/dev/null || true
}
trap stop EXIT INT TERM

start_x_session look.sh
(cd "$folder" && LC_ALL=ru_RU.UTF-8 exec "$wine" Project1.exe) &
pids+=($!)


banner=$(window Kalvetra)
shot banner
# The continue button takes the focus when the slideshow ends; Enter presses it.
main=
for ((i = 0; i < deadline * 2; i++)); do
    main=$(find_window 'Нормальный закон распределения') && break
    xdotool windowactivate --sync "$banner" key Return
    sleep 0.5
done
[[ -n $main ]] || { echo "look.sh: no main window" >&2; exit 1; }
xdotool windowactivate --sync "$main"
# The count field, then the generate button, as the form places them.
xdotool mousemove --window "$main" 60 53 click --repeat 3 1 type 25
xdotool mousemove --window "$main" 200 52 click 1
shot main-after-press
# The histogram from the list's context menu: its item is the second from the bottom.
xdotool mousemove --window "$main" 160 180 click 3
xdotool key Up Up Return
window 'Гистограмма' >/dev/null
# The window draws the list on the next turn of its event loop, after it first shows.
sleep 3
shot histogram
