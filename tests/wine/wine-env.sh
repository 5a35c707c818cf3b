# shellcheck shell=bash
# Wine for the Windows tests, written once: its programs, the environment every Wine process of
# the tests starts with, the Windows name of a host path, and the making and ending of a prefix.
# Sourced by tools/windows-test.sh, the launcher and the installer's check; run as a command by
# the Python checks and CTest's fixtures:
#   bash tests/wine/wine-env.sh set-up PREFIX REGION [FILE.reg…]   made, its server left running
#   bash tests/wine/wine-env.sh make PREFIX REGION [FILE.reg…]     made, its server ended, so that
#                                           the next session starts with an X display
#   bash tests/wine/wine-env.sh end PREFIX      its programs and server ended
#   bash tests/wine/wine-env.sh remove PREFIX   ended and deleted
#   bash tests/wine/wine-env.sh win-path PATH   the path as Windows programs under Wine name it
#   bash tests/wine/wine-env.sh print           Wine's programs, as NAME=VALUE lines
# REGION is a row of wine_regions below.
# A prefix is made the same way everywhere: its own server, kept until `end` (one that an
# interrupted run left is ended first); tests/wine/*.reg imported, then any further .reg files;
# the regional settings written anew and read back; Wine's errors kept in PREFIX.set-up.log and
# its last lines shown with the step that fails; Wine's services and desktop started before any
# test, their output away from the tests'.

wine_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# KALVETRA_WINE stands in another Wine where a test of the scripts themselves needs one.
export KALVETRA_WINE=${KALVETRA_WINE:-/usr/lib/wine/wine64}
export KALVETRA_WINESERVER=${KALVETRA_WINESERVER:-/usr/lib/wine/wineserver}
wine=$KALVETRA_WINE
wineserver=$KALVETRA_WINESERVER
# Wine's Mono and Gecko are not wanted, nor its menu builder, which would copy the programs'
# shortcuts into the host's own menus and icons into the user's home.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The regional settings a prefix is made with, named REGION-SYMBOL. Wine makes the user's locale
# of the LC_ALL each process starts in, and where that differs from the "Locale" in the prefix's
# HKCU\Control Panel\International it writes that locale's defaults over every value there, the
# user's decimal symbol among them: each prefix is only ever started in its own locale.
#   region  LC_ALL  Locale  LocaleName  decimal symbol  digit grouping symbol
wine_regions=(
    "en_US-dot C.UTF-8 00000409 en-US . ,"
    "en_US-comma C.UTF-8 00000409 en-US , ."
    "ru_RU-comma ru_RU.UTF-8 00000419 ru-RU , $(printf '\u00a0')"
    "ru_RU-dot ru_RU.UTF-8 00000419 ru-RU . $(printf '\u00a0')"
)

# Debian's Wine comes without its preloader, so a Wine process reserves the addresses Windows
# programs need (the shared user data page at 0x7ffe0000 among them) only once Linux has put its
# heap at a random place in the GiB above the loader at 0x7d000000. About one start in several
# thousand finds the heap there and ends at once with status 1, before the program runs and
# silently under WINEDEBUG=-all: a test that fails without a word, or a prefix's set-up that stops.
# Without address randomization the heap starts right above the loader, clear of those addresses.
# A script that starts Wine calls this first, with its own path and arguments, and runs again so.
no_address_randomization() {
    if ! ((0x$(cat /proc/$$/personality) & 0x0040000)); then
        exec setarch --addr-no-randomize bash "$@"
    fi
}

win_path() { printf 'Z:%s' "${1//\//\\}"; }

set_up_failed() {
    echo "wine-env.sh: setting up $WINEPREFIX failed at: $1" >&2
    tail -n 20 "$2" >&2
}

# Makes the prefix and leaves its server running; see the top of this file. Run in a subshell:
# it exports the prefix's variables and sets an ERR trap.
set_up_prefix() {
    local prefix=$1 region=$2 row locale lcid name decimal grouping reg ready line log
    shift 2
    for row in "${wine_regions[@]}"; do
        [[ ${row%% *} == "$region" ]] && read -r _ locale lcid name decimal grouping <<<"$row"
    done
    [[ -n ${locale:-} ]] || { echo "wine-env.sh: no region $region" >&2; return 2; }
    set -eE
    export WINEPREFIX=$prefix LC_ALL=$locale
    log=$WINEPREFIX.set-up.log
    mkdir -p "$(dirname "$WINEPREFIX")"
    : >"$log"
    trap 'set_up_failed "$BASH_COMMAND" "$log"' ERR
    "$wineserver" -k 2>/dev/null || true
    timeout 60 "$wineserver" -w
    mkdir -p "$WINEPREFIX"
    rm -f "$WINEPREFIX/.set-up"
    # The server's output goes to the log, never to a caller that waits for its output to close.
    "$wineserver" -p >>"$log" 2>&1
    export WINEDEBUG=-all,err+all
    # Each step has a limit (a new prefix takes seconds); the ERR trap names the one that fails.
    [[ -f $WINEPREFIX/system.reg ]] ||
        env -u DISPLAY timeout 300 "$wine" wineboot -i >>"$log" 2>&1
    # Wine's services come up with the first program and outlive it, holding its output open.
    # This also ends a desktop process that wineboot -i started.
    env -u DISPLAY timeout 120 "$wine" wineboot >>"$log" 2>&1
    for reg in "$wine_tests"/*.reg "$@"; do
        [[ -f $reg ]] || continue
        timeout 60 "$wine" regedit /S "$(win_path "$reg")" >>"$log" 2>&1
    done
    local international='HKCU\Control Panel\International'
    timeout 60 "$wine" reg add "$international" /v Locale /d "$lcid" /f >>"$log" 2>&1
    timeout 60 "$wine" reg add "$international" /v LocaleName /d "$name" /f >>"$log" 2>&1
    timeout 60 "$wine" reg add "$international" /v sDecimal /d "$decimal" /f >>"$log" 2>&1
    timeout 60 "$wine" reg add "$international" /v sThousand /d "$grouping" /f >>"$log" 2>&1
    [[ $(timeout 60 "$wine" reg query "$international" /v sDecimal 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *sDecimal *REG_SZ *//p') == "$decimal" ]] ||
        { echo "wine-env.sh: the decimal symbol of $WINEPREFIX is not \"$decimal\"" >&2; return 1; }
    # KALVETRA_HOLD_DESKTOP, the program that holds Wine's desktop for the tests (see
    # hold-desktop.c), built by tools/windows-test.sh; a prefix whose checks start the desktop
    # with an X display of their own does without.
    if [[ -n ${KALVETRA_HOLD_DESKTOP:-} ]]; then
        exec {ready}< <(env -u DISPLAY "$wine" "$KALVETRA_HOLD_DESKTOP" </dev/null 2>/dev/null)
        read -r -t 300 -u "$ready" line && [[ $line == ready* ]] ||
            { echo "wine-env.sh: Wine's desktop did not come up in $WINEPREFIX within 300 s" >&2
              return 1; }
    fi
    # What the launcher looks for: the server keeps the registry in memory, and writes a new
    # prefix's files only later.
    touch "$WINEPREFIX/.set-up"
}

# Ends the prefix's programs and server, and waits for the server to go.
end_prefix() {
    WINEPREFIX=$1 "$wineserver" -k 2>/dev/null || true
    WINEPREFIX=$1 timeout 60 "$wineserver" -w 2>/dev/null || true
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -euo pipefail
    no_address_randomization "$0" "$@"
    case ${1:-} in
        set-up) shift; (set_up_prefix "$@") ;;
        make) shift; (set_up_prefix "$@") && end_prefix "$1" ;;
        end) end_prefix "$2" ;;
        remove) end_prefix "$2" && rm -rf "$2" "$2.set-up.log" ;;
        win-path) win_path "$2" ;;
        print) printf 'KALVETRA_WINE=%s\nKALVETRA_WINESERVER=%s\n' "$wine" "$wineserver" ;;
        *) echo "usage: $0 set-up|make PREFIX REGION [FILE.reg…] | end|remove PREFIX | win-path PATH | print" >&2
           exit 2 ;;
    esac
fi
