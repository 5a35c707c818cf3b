# shellcheck shell=bash
# Sourced by the scripts that look at the windows under Wine: an X server of their own, with
# openbox, on a display that Xvfb finds free (or on KALVETRA_WINE_DISPLAY), so that no other X
# server on the machine, nor one that the script before is still ending, takes their windows.
# Exports DISPLAY and appends the X server, then openbox, to the caller's pids; the caller's stop()
# ends them and waits for the X server. The caller sets deadline (seconds) and shots (a folder).
start_x_session() {
    local script=$1 number
    # Without -noreset, Xvfb starts itself anew whenever its last client leaves, as the readiness
    # check below does, and a client connecting meanwhile is refused.
    local options=(-screen 0 1024x768x24 -nolisten tcp -noreset)
    x_session_script=$script
    number=$(mktemp)
    if [[ -n ${KALVETRA_WINE_DISPLAY:-} ]]; then
        if xdpyinfo -display "$KALVETRA_WINE_DISPLAY" >/dev/null 2>&1; then
            echo "$script: display $KALVETRA_WINE_DISPLAY is in use" >&2
            return 1
        fi
        Xvfb "$KALVETRA_WINE_DISPLAY" "${options[@]}" >/dev/null 2>&1 &
        pids+=($!)
        echo "${KALVETRA_WINE_DISPLAY#:}" >"$number"
    else
        # Xvfb writes the display's number once it accepts connections.
        Xvfb -displayfd 3 "${options[@]}" 3>"$number" >/dev/null 2>&1 &
        pids+=($!)
    fi
    timeout "$deadline" bash -c "until [[ -s $number ]]; do sleep 0.1; done" ||
        { echo "$script: Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$(<"$number")
    rm -f "$number"
    timeout "$deadline" bash -c 'until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done' ||
        { echo "$script: no X server on $DISPLAY" >&2; return 1; }
    openbox >/dev/null 2>&1 &
    pids+=($!)
    # The window manager is up once it names itself on the root window.
    timeout "$deadline" bash -c \
        'until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; do sleep 0.1; done' ||
        { echo "$script: openbox did not start on $DISPLAY" >&2; return 1; }
}

# The shown window with this caption: xdotool's own search misses captions in Cyrillic.
find_window() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && { echo "$id"; return; }
    done
    return 1
}

# Waits for the window with this caption and prints its id; ends the script when none comes.
window() {
    local i
    for ((i = 0; i < deadline * 10; i++)); do
        find_window "$1" && return
        sleep 0.1
    done
    echo "$x_session_script: no window \"$1\"" >&2
    exit 1
}

shot() {
    import -window root "$shots/$1.png"
    echo "  $shots/$1.png"
}
