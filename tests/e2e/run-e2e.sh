#!/usr/bin/env bash
# Drives the built program on a private X server (Xvfb + openbox) with real X input events and
# checks what a person would see: the banner with its slideshow, the hand-over to the main window,
# a generated list read back through the clipboard, and both ways the program ends.
#
# Usage: run-e2e.sh PROJECT1_BINARY SCREENSHOT_FOLDER
# Exit status: 0 when every check passes, 1 when one fails, 77 when a tool it needs is missing.

set -u

if (($# != 2)); then
    echo "usage: $0 PROJECT1_BINARY SCREENSHOT_FOLDER" >&2
    exit 2
fi
program=$1
shots=$2

for tool in Xvfb openbox xdotool xclip xwininfo import md5sum od awk; do
    if ! command -v "$tool" >/dev/null; then
        echo "e2e: skipped, $tool is not installed"
        exit 77
    fi
done
if [[ ! -x $program ]]; then
    echo "e2e: $program is not an executable" >&2
    exit 2
fi

readonly banner_caption="Kalvetra"
readonly main_caption="Нормальный закон распределения"
# Slow builds (sanitizers) start and close noticeably later; these bound every wait for the program.
readonly start_timeout_ms=30000
readonly exit_timeout_ms=20000

mkdir -p "$shots"
rm -f "$shots"/*.png "$shots/list.txt"
work=$(mktemp -d "${TMPDIR:-/tmp}/kalvetra-e2e.XXXXXX")

passed=0
failed=0
started_pids=()

cleanup() {
    local pid i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        pid=${started_pids[i]}
        kill -TERM "$pid" 2>/dev/null
    done
    for pid in "${started_pids[@]}"; do
        for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
            running "$pid" || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

pass() {
    echo "PASS: $*"
    passed=$((passed + 1))
}

fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

truth() {
    if "$@"; then echo 1; else echo 0; fi
}

verdict() {
    local ok=$1
    shift
    if ((ok)); then pass "$@"; else fail "$@"; fi
}

now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}

seconds() {
    local ms=$1 sign=""
    if ((ms < 0)); then
        sign="-"
        ms=$((-ms))
    fi
    printf '%s%d.%02d s' "$sign" $((ms / 1000)) $((ms % 1000 / 10))
}

sleep_until() {
    local left=$(($1 - $(now_ms)))
    ((left > 0)) && sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
    return 0
}

# A child that has exited stays a zombie until waited for, and kill -0 still finds it.
running() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z ]]
}

# Waits for the program to end and sets exit_status to its status, or to "timeout". Not to be run
# in a subshell: only this shell can collect its child's status.
wait_exit() {
    local pid=$1 deadline=$(($(now_ms) + exit_timeout_ms))
    while running "$pid" && (($(now_ms) < deadline)); do
        sleep 0.1
    done
    if running "$pid"; then
        exit_status=timeout
        return
    fi
    wait "$pid"
    exit_status=$?
    forget "$pid"
}

# Drops a reaped child from the clean-up list, so its number, free again, is never signalled.
forget() {
    local kept=() pid
    for pid in "${started_pids[@]}"; do
        [[ $pid == "$1" ]] || kept+=("$pid")
    done
    started_pids=("${kept[@]}")
}

start_x() {
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 -dpi 96 \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    started_pids+=($!)
    local deadline=$(($(now_ms) + 10000)) number=""
    while (($(now_ms) < deadline)); do
        number=$(tr -dc 0-9 <"$work/display")
        [[ -n $number ]] && break
        sleep 0.05
    done
    if [[ -z $number ]]; then
        echo "e2e: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$number"
    unset XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

    # A fixed window manager set-up, so the user's own rc.xml cannot change focus or key bindings.
    cat >"$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
EOF
    openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
    started_pids+=($!)
    deadline=$(($(now_ms) + 10000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if (($(now_ms) >= deadline)); then
            echo "e2e: openbox did not start:" >&2
            cat "$work/openbox.log" >&2
            exit 1
        fi
        sleep 0.05
    done
    echo "e2e: X server $DISPLAY with openbox"
}

start_program() {
    mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
    LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        "$program" >"$work/$1.log" 2>&1 &
    app=$!
    started_pids+=("$app")
}

# The id of the program's mapped window with exactly this caption.
visible_window() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^Project1$' 2>/dev/null); do
        if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

wait_window() {
    local deadline=$(($(now_ms) + $2))
    while (($(now_ms) < deadline)); do
        visible_window "$1" && return 0
        running "$app" || return 1
        sleep 0.05
    done
    return 1
}

# Client area of a window as "left top width height" on the root window. xwininfo gives the
# client itself; openbox's frame lies outside it.
client_box() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# Checksum of a region given in the window's client coordinates (WxH+X+Y).
region_sum() {
    import -silent -window "$1" -crop "$2" +repage rgb:- 2>/dev/null | md5sum | cut -c1-32
}

pixel() {
    import -silent -window "$1" -crop "1x1+$2+$3" +repage rgb:- 2>/dev/null | od -An -tx1 | tr -d ' \n'
}

screenshot() {
    import -silent -window root "$shots/$1.png" 2>/dev/null
}

click_client() {
    local x y
    read -r x y _ _ < <(client_box "$1")
    xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1
}

show_log() {
    echo "---- program output ($1) ----"
    cat "$work/$1.log"
    echo "----"
}

start_x

# ---------------------------------------------------------------- first run: the whole way through
start_program run1
launched=$(now_ms)
if ! banner=$(wait_window "$banner_caption" "$start_timeout_ms"); then
    fail "the banner window is mapped"
    show_log run1
    echo "e2e: the remaining checks need the banner and did not run"
    echo "e2e: $passed passed, $failed failed"
    exit 1
fi
t0=$(now_ms)
main_at_start=$(visible_window "$main_caption")
verdict $((${#main_at_start} == 0)) \
    "the banner is mapped first ($(seconds $((t0 - launched))) after launch), the main window is not"

read -r _ _ banner_w banner_h < <(client_box "$banner")
verdict $((banner_w == 399 && banner_h == 317)) "the banner's client area is 399×317 (${banner_w}×${banner_h})"

# The slide box is client rows 100..299; the continue button covers its lower right corner
# (322,273 75×25), so the slide itself is judged on the rows above the button and the button on its
# own box. Samples run until slide 1 is back with something drawn in the button's box.
slide_rows="399x173+0+100"
button_box="75x25+322+273"
: >"$work/samples"
ref_slide=""
ref_button=""
main_seen=0
prev_slide=""
shot_index=0
deadline=$((t0 + 15000))
while (($(now_ms) < deadline)) && running "$app"; do
    t=$(($(now_ms) - t0))
    slide=$(region_sum "$banner" "$slide_rows")
    button=$(region_sum "$banner" "$button_box")
    visible_window "$main_caption" >/dev/null && main_seen=1
    echo "$t $slide $button" >>"$work/samples"
    if [[ $slide != "$prev_slide" || -z $ref_slide ]] && ((t >= 300)); then
        shot_index=$((shot_index + 1))
        screenshot "banner-$shot_index"
        echo "$t $shot_index" >>"$work/shots"
    fi
    prev_slide=$slide
    # The first moments after mapping may show a half-painted window; 300 ms in it is settled.
    if [[ -z $ref_slide ]] && ((t >= 300)); then
        ref_slide=$slide
        ref_button=$button
        ref_right_of_bar=$(pixel "$banner" 378 308)
    elif [[ -n $ref_slide && $slide == "$ref_slide" && $button != "$ref_button" ]]; then
        break
    fi
    sleep 0.05
done
button_seen=$(($(now_ms) - t0))
bar_left=$(pixel "$banner" 20 308)
bar_right=$(pixel "$banner" 378 308)

# Runs of equal slide pictures from the settled reference on: start time and checksum of each.
awk '$1 >= 300 && $2 != last { print $1, $2; last = $2 }' "$work/samples" >"$work/runs"
mapfile -t run_times < <(awk '{ print $1 }' "$work/runs")
mapfile -t run_sums < <(awk '{ print $2 }' "$work/runs")
echo "e2e: the slide picture changed at (seconds after the banner was mapped, first settled look" \
    "included): $(for t in "${run_times[@]}"; do printf '%s; ' "$(seconds "$t")"; done)"

named_shot() {
    local run=$1 name=$2 index
    index=$(awk -v t="${run_times[run]}" '$1 == t { print $2 }' "$work/shots" 2>/dev/null)
    [[ -n $index && -f $shots/banner-$index.png ]] && mv "$shots/banner-$index.png" "$shots/$name.png"
}

if ((${#run_sums[@]} >= 4)); then
    named_shot 0 01-slide1
    named_shot 1 02-slide2
    named_shot 2 03-slide3
    named_shot 3 04-slide1-continue
fi
rm -f "$shots"/banner-*.png

n_runs=${#run_sums[@]}
slide1=${run_sums[0]:-none}
slide2=${run_sums[1]:-none}
slide3=${run_sums[2]:-none}
again=${run_sums[3]:-none}
t2=${run_times[1]:-0}
t3=${run_times[2]:-0}
t5=${run_times[3]:-0}

ok=$((n_runs >= 2 && t2 <= 1800))
verdict $ok "slide 2 replaces slide 1 about 1 s in (at $(seconds "$t2"))"
ok=$((n_runs >= 3 && t3 - t2 >= 1500 && t3 - t2 <= 2800))
[[ $slide3 == "$slide1" || $slide3 == "$slide2" ]] && ok=0
verdict $ok "slide 3, a third picture, follows about 2 s later (after $(seconds $((t3 - t2))))"
ok=$((n_runs >= 4 && t5 - t3 >= 1500 && t5 - t3 <= 2800))
[[ $again != "$slide1" ]] && ok=0
verdict $ok "slide 1 is back about 2 s later (after $(seconds $((t5 - t3))))"

button_ok=0
if [[ $again == "$slide1" ]] && ((button_seen - t5 <= 400)); then
    now_button=$(region_sum "$banner" "$button_box")
    [[ $now_button != "$ref_button" ]] && button_ok=1
fi
verdict $button_ok "the continue button, absent at first, appears as slide 1 returns (at $(seconds "$button_seen"))"

ok=0
[[ -n $bar_left && $bar_left == "$bar_right" && $bar_right != "${ref_right_of_bar:-}" ]] && ok=1
verdict $ok "the progress bar is empty at its right end at first and full when the button shows"

verdict $((main_seen == 0)) "the main window stays unmapped during the slideshow"

click_client "$banner" $((322 + 37)) $((273 + 12))
clicked=$(now_ms)
main=""
banner_hidden=0
while (($(now_ms) < clicked + 10000)); do
    if ! visible_window "$banner_caption" >/dev/null; then
        banner_hidden=1
        main=$(visible_window "$main_caption") && break
    fi
    sleep 0.05
done
verdict $((banner_hidden && ${#main} > 0)) "clicking 'далее' hides the banner and maps the main window"
screenshot 05-main

if [[ -n $main ]]; then
    # The window manager adds its frame after mapping; the program centres the outer window.
    extents=""
    until [[ -n $extents ]] || (($(now_ms) > clicked + 10000)); do
        extents=$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' 'NF == 2 { gsub(",", "", $2); print $2 }')
        [[ -z $extents ]] && sleep 0.05
    done
    read -r frame_l frame_r frame_t frame_b <<<"${extents:-0 0 0 0}"
    read -r main_x main_y main_w main_h < <(client_box "$main")
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    off_x=$((main_x - frame_l - (screen_w - (main_w + frame_l + frame_r)) / 2))
    off_y=$((main_y - frame_t - (screen_h - (main_h + frame_t + frame_b)) / 2))
    verdict $((off_x * off_x <= 16 && off_y * off_y <= 16)) \
        "the main window is centred on the desktop (off by ${off_x},${off_y} px)"

    # Keys go to whichever window has the focus; the main window must have taken it.
    until [[ $(xdotool getactivewindow 2>/dev/null) == "$main" ]] || (($(now_ms) > clicked + 10000)); do
        sleep 0.05
    done
    edit_box="41x21+40+43"
    memo_box="281x201+24+80"
    edit_before=$(region_sum "$main" "$edit_box")
    memo_before=$(region_sum "$main" "$memo_box")
    xdotool type --delay 80 "25"
    typed_at=$(now_ms)
    until [[ $(region_sum "$main" "$edit_box") != "$edit_before" ]] || (($(now_ms) > typed_at + 3000)); do
        sleep 0.05
    done
    ok=0
    [[ $(region_sum "$main" "$edit_box") != "$edit_before" && $(region_sum "$main" "$memo_box") == "$memo_before" ]] && ok=1
    verdict $ok "typing without a click first lands in the count field"
    screenshot 06-typed

    click_client "$main" $((96 + 104)) $((40 + 12))
    pressed=$(now_ms)
    until [[ $(region_sum "$main" "$memo_box") != "$memo_before" ]] || (($(now_ms) > pressed + 10000)); do
        sleep 0.05
    done
    sleep 0.2
    screenshot 07-list

    click_client "$main" $((24 + 120)) $((80 + 100))
    xdotool key ctrl+a ctrl+c
    copied=$(now_ms)
    listed=""
    while [[ -z $listed ]] && (($(now_ms) < copied + 5000)); do
        sleep 0.1
        listed=$(timeout 3 xclip -o -selection clipboard 2>/dev/null)
    done
    screenshot 08-selected
    printf '%s\n' "$listed" >"$shots/list.txt"
    lines=$(grep -c '' "$shots/list.txt")
    verdict $((lines == 25)) "the generate button lists 25 lines ($lines read back through the clipboard)"
    bad=$(awk '
        !/^-?[0-9]+(,[0-9]+)?(E[-+]?[0-9]+)?$/ { print NR ": " $0; next }
        { v = $0; sub(",", ".", v); v += 0; if (v < -1 || v > 1) print NR ": " $0 }' "$shots/list.txt")
    commas=$(grep -c ',' "$shots/list.txt")
    distinct=$(sort -u "$shots/list.txt" | grep -c '')
    ok=$((lines > 0 && ${#bad} == 0 && commas > 0 && distinct > 1))
    verdict $ok "each line is a number in [-1, 1] written with ',' as the decimal separator"
    if ((!ok)); then
        echo "  lines not accepted: ${bad:-(none)}; with ',': $commas; distinct: $distinct"
    fi
    head -n 3 "$shots/list.txt" | sed 's/^/  list: /'

    click_client "$main" $((240 + 37)) $((296 + 12))
    wait_exit "$app"
    verdict "$(truth test "$exit_status" = 0)" \
        "clicking 'Выход' ends the program with status 0 (status: $exit_status)"
    screenshot 09-after-exit
else
    fail "the main window could not be driven, its checks did not run"
    show_log run1
fi
if running "$app"; then
    kill -TERM "$app"
    wait_exit "$app"
fi

# ---------------------------------------------------------------- second run: close the banner early
start_program run2
if banner=$(wait_window "$banner_caption" "$start_timeout_ms"); then
    t0=$(now_ms)
    sleep_until $((t0 + 300))
    first_slide=$(region_sum "$banner" "$slide_rows")
    sleep_until $((t0 + 1500))
    main_seen=0
    visible_window "$main_caption" >/dev/null && main_seen=1
    slide_at_close=$(region_sum "$banner" "$slide_rows")
    screenshot 10-run2-slideshow
    xdotool windowactivate --sync "$banner" 2>/dev/null
    xdotool key alt+F4
    closed=$(now_ms)
    while running "$app" && (($(now_ms) < closed + exit_timeout_ms)); do
        visible_window "$main_caption" >/dev/null && main_seen=1
        sleep 0.05
    done
    wait_exit "$app"
    screenshot 11-run2-closed
    # Slide 2 on show and not yet 5 s in: the continue button has not come up.
    ok=$(truth test "$slide_at_close" != "$first_slide")
    verdict $((ok && closed - t0 < 4500)) \
        "the banner is closed during the slideshow (slide 2 showing, $(seconds $((closed - t0))) in)"
    verdict "$(truth test "$exit_status" = 0)" \
        "closing the banner with alt+F4 through the window manager ends the program with status 0 (status: $exit_status)"
    verdict $((main_seen == 0)) "the main window is never mapped in that run"
else
    fail "the banner window is mapped in the second run"
    show_log run2
fi

if ((failed > 0)); then
    show_log run1
    [[ -f $work/run2.log ]] && show_log run2
fi
echo "e2e: screenshots in $shots"
echo "e2e: $passed passed, $failed failed"
((failed == 0))
