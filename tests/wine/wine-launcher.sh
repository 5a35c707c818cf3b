#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest, which puts this script before each one (the
# windows preset's CMAKE_CROSSCOMPILING_EMULATOR). The C library's text mode ends the program's
# lines with "\r\n"; CTest reads GoogleTest's list of tests from that output and would take the
# "\r" into the names.
set -o pipefail
source "$(dirname "$0")/wine-env.sh"
no_address_randomization "$0" "$@"
# The prefix whose regional settings the test runs with (tools/windows-test.sh makes one per
# region): the test's locale, and the user's decimal symbol where the test chooses one other than
# the locale's own. Wine makes the user's locale of LC_ALL and would rewrite a prefix's settings
# started in another, so each prefix runs only in its own, and a test that names none runs in C.
export LC_ALL=${LC_ALL:-C.UTF-8}
case $LC_ALL in
    ru_RU*) region=ru_RU own=comma ;;
    C | C.* | POSIX | en_US*) region=en_US own=dot ;;
    *) echo "wine-launcher.sh: no Wine prefix for LC_ALL=$LC_ALL" >&2; exit 1 ;;
esac
case ${KALVETRA_WINE_DECIMAL_SYMBOL:-} in
    '') symbol=$own ;;
    ,) symbol=comma ;;
    .) symbol=dot ;;
    *) echo "wine-launcher.sh: no Wine prefix with the decimal symbol \"$KALVETRA_WINE_DECIMAL_SYMBOL\"" >&2; exit 1 ;;
esac
prefixes=${KALVETRA_WINE_PREFIXES:?set by the windows test preset}
# Wine's search path and the fonts folder that tools/windows-test.sh wrote with the prefixes.
[[ ! -f $prefixes/wine-environment ]] || source "$prefixes/wine-environment"
export WINEPREFIX=$prefixes/wine-$region-$symbol
[[ -f $WINEPREFIX/.set-up ]] || { echo "wine-launcher.sh: $WINEPREFIX is not set up" >&2; exit 1; }
# Wine keeps the host's QT_* variables, meant for Linux's Qt, from Windows programs; it passes
# WINEQT_* on to them as QT_*. The tests' own (the platform, its fonts, the scale) go that way.
while IFS= read -r -d '' variable; do
    [[ $variable == QT_* ]] && export "WINE$variable"
done < <(env -0)
# Without a console, Qt Test on Windows reports to the debugger instead of standard output.
export WINEQT_FORCE_STDERR_LOGGING=1
"$wine" "$@" | tr -d '\r'
statuses=("${PIPESTATUS[@]}")
# A program that Wine could not start, or that ended before writing anything, says nothing of why
# under WINEDEBUG=-all; its status and the prefix do.
if ((statuses[0] != 0 || statuses[1] != 0)); then
    echo "wine-launcher.sh: ${1##*/} ended with status ${statuses[0]} in $WINEPREFIX" >&2
    exit $((statuses[0] != 0 ? statuses[0] : statuses[1]))
fi
