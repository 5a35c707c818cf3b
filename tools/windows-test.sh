#!/usr/bin/env bash
# The Windows tests under Wine: builds the program with its tests (tools/windows-package.sh
# --tests), sets up the Wine prefixes they run in, and runs them all with CTest's windows preset:
# the GoogleTest and Qt Test suites, the zip's command line against the Linux build byte for
# byte, the programs' details, the installer, the windows' look and the high-contrast scheme.
#   bash tools/windows-test.sh        (what `bash tools/windows.sh test` runs)
# Afterwards `ctest --preset windows -R PATTERN` reruns some of them in the same prefixes.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# Every Wine process of the run, servers included, starts without address randomization (see
# tests/wine/wine-env.sh).
source tests/wine/wine-env.sh
no_address_randomization "$repo/tools/windows-test.sh" "$@"

bash tools/windows-package.sh --tests
jobs=$(nproc)
source tools/windows-qt.sh
build_qt >/dev/null
build=$repo/build/windows

echo "== Wine prefixes for the tests"
# Wine names the files of Windows programs in the host locale's character set; under the tests'
# LC_ALL=ru_RU.UTF-8 the Cyrillic of the program's name, in its temporary folders, needs that
# locale to exist. Built here when the machine has none, as the X tests build it.
locpath=
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
    locpath=$build/locale
    [[ -d $locpath/ru_RU.UTF-8 ]] || { mkdir -p "$locpath" &&
        localedef -i ru_RU -f UTF-8 "$locpath/ru_RU.UTF-8" 2>/dev/null || [[ -d $locpath/ru_RU.UTF-8 ]]; }
    export LOCPATH=$locpath
fi

# One prefix per regional setting the tests run in (tests/wine/wine-env.sh's wine_regions), named
# REGION-SYMBOL; the launcher picks it from the test's LC_ALL and KALVETRA_WINE_DECIMAL_SYMBOL.
# The tests' discovery starts the programs under Wine when CTest starts, so these are made before
# it, not by its fixtures.
# Every prefix's server is ended however this script ends.
end_wine_servers() {
    local region
    for region in "${wine_regions[@]}"; do end_prefix "$build/wine-${region%% *}"; done
}
trap end_wine_servers EXIT
hold_desktop=$build/hold-desktop.exe
x86_64-w64-mingw32-gcc-posix -O2 -Wall -Wextra -Werror -o "$hold_desktop" \
    tests/wine/hold-desktop.c
# The four set-ups run side by side, each in a process group of its own: when one fails, the
# others are ended rather than left running on after this script.
pids=()
for region in "${wine_regions[@]}"; do
    KALVETRA_HOLD_DESKTOP=$hold_desktop setsid bash tests/wine/wine-env.sh set-up \
        "$build/wine-${region%% *}" "${region%% *}" &
    pids+=($!)
done
failed=0
for _ in "${pids[@]}"; do
    if ! wait -n; then
        failed=1
        break
    fi
done
if ((failed)); then
    for pid in "${pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done
    wait
    echo "windows-test.sh: a Wine prefix could not be set up (its log is named above)" >&2
    exit 1
fi

# Qt's standard texts, where the window tests' Qt looks for them.
mkdir -p "$qt_prefix/translations"
cp -u /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"
# The offscreen platform reads the fonts from a folder on Windows, with nothing to say which face
# is the sans: every family it lacks, the default font among them, falls back to the folder's
# first face. A folder of Liberation Sans alone makes that Arial's metrics; among all the
# Liberation faces it would be Liberation Mono, far wider than any desktop's font.
test_fonts=$build/test-fonts
mkdir -p "$test_fonts"
ln -sf /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$test_fonts/"

# The Linux command line the zip's is compared with: the test command's optimised build where
# there is one, else the released program's (the preset package-amd64), of which only the command
# line is built here.
linux_build=$repo/build/release
if [[ ! -f $linux_build/CMakeCache.txt ]]; then
    linux_build=$repo/build/package-amd64
    cmake --preset package-amd64 >/dev/null
fi
cmake --build "$linux_build" -j"$jobs" --target Project1 >/dev/null
ln -sfn "$linux_build/app/Project1" "$build/linux-Project1"

# What the tests under Wine read, kept for a rerun with `ctest --preset windows`: Qt's and
# MinGW's DLLs on Wine's search path for the test programs, the fonts of the offscreen platform.
{
    printf 'export WINEPATH=%q\n' \
        "$(win_path "$qt_prefix/bin");$(win_path "${mingw_runtime_dirs[0]}");$(win_path "${mingw_runtime_dirs[1]}")"
    printf 'export QT_QPA_FONTDIR=%q\n' "$(win_path "$test_fonts")"
    [[ -z $locpath ]] || printf 'export LOCPATH=%q\n' "$locpath"
} >"$build/wine-environment"

echo "== tests under Wine"
# The preset leaves out, under Wine: the pipe test, whose reader is Linux's `head`; the comma
# case, which gives the child its locale through LC_ALL, where a Windows program takes the user's
# regional settings, and a child started in another locale than its prefix's would make Wine
# rewrite them under the tests running alongside; the runs with a decimal symbol other than the
# locale's show the command line following the settings instead. And the long tests.
ctest --preset windows -j"$jobs"
