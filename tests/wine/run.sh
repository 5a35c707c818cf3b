#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest, which puts this script before each one. The
# C library's text mode ends the program's lines with "\r\n"; CTest reads GoogleTest's list of
# tests from that output and would take the "\r" into the names.
set -o pipefail
# Wine keeps the host's QT_* variables, meant for Linux's Qt, from Windows programs; it passes
# WINEQT_* on to them as QT_*. The tests' own (the platform, its fonts, the scale) go that way.
while IFS= read -r -d '' variable; do
    [[ $variable == QT_* ]] && export "WINE$variable"
done < <(env -0)
# Without a console, Qt Test on Windows reports to the debugger instead of standard output.
export WINEQT_FORCE_STDERR_LOGGING=1
/usr/lib/wine/wine64 "$@" | tr -d '\r'
