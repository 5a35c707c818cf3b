#!/usr/bin/env bash
# The zip's command line under Wine against the Linux program, byte for byte: the same standard
# output, standard error and exit status, with the Linux program in a locale and the Windows one
# in a prefix whose user has that locale's decimal symbol, or the other's chosen in the settings.
# Usage: compare-with-linux.sh LINUX_PROJECT1 PROJECT1.COM LOCALE PREFIX OUTPUT_STEM ARGUMENT…
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
no_address_randomization "$0" "$@"
linux=$1 windows=$2 locale=$3 prefix=$4 out=$5
shift 5
[[ -f $prefix/.set-up ]] || { echo "compare-with-linux.sh: $prefix is not set up" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
status_linux=0 status_windows=0
LC_ALL=$locale "$linux" "$@" >"$out.linux.out" 2>"$out.linux.err" || status_linux=$?
# Each prefix runs only in its own locale; the zip's folder runs on its own DLLs, as a user's copy
# does, with neither Qt's nor MinGW's on Wine's search path.
wine_locale=C.UTF-8
[[ ${prefix##*/} == wine-ru_RU-* ]] && wine_locale=ru_RU.UTF-8
LC_ALL=$wine_locale WINEPREFIX=$prefix env -u WINEPATH "$wine" "$windows" "$@" \
    >"$out.wine.out" 2>"$out.wine.err" || status_windows=$?
if cmp -s "$out.linux.out" "$out.wine.out" && cmp -s "$out.linux.err" "$out.wine.err" &&
    ((status_linux == status_windows)); then
    echo "same: $locale ${prefix##*/} $* ($(stat -c %s "$out.linux.out") bytes, status $status_linux)"
else
    echo "DIFFERENT: $locale ${prefix##*/} $* (status $status_linux on Linux, $status_windows under Wine; see $out.*)" >&2
    diff <(head -c 2000 "$out.linux.out") <(head -c 2000 "$out.wine.out") | head -20 >&2
    exit 1
fi
