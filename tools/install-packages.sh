#!/usr/bin/env bash
# Installs the Debian 12 packages of a group and does nothing when they are all present, so it
# can run before every build.
#   tools/install-packages.sh run    what building and starting the program needs (tools/run.sh)
#   tools/install-packages.sh test   that, and what the whole test suite and the editor of the
#                                    windows' forms need (tools/test.sh)
#   tools/install-packages.sh windows  what the Windows build and its tests under Wine need
#                                    (tools/windows.sh)
set -euo pipefail

run_packages=(
    # build; the tests and benchmarks, which need GoogleTest and Google Benchmark, are left out
    # of this build (BUILD_TESTING=OFF, KALVETRA_BENCHMARKS=OFF)
    cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools
    # the histogram's chart (Qt Charts finds its OpenGL dependency's CMake files in the second)
    qt6-charts-dev libqt6opengl6-dev
    # the windows' face
    fonts-liberation2 fonts-dejavu-core
    # Qt's own texts (context menus, save dialog, message-box buttons) in the user's language
    qt6-translations-l10n
)

test_packages=(
    "${run_packages[@]}"
    # the test suite and the benchmarks; the Debian package is built with dpkg's tools
    libgtest-dev libbenchmark-dev dpkg-dev file
    # Qt Designer, the editor of the windows' forms (windows/*.ui)
    designer-qt6
    # the pictures' scripts: the banner's drawn pictures, and the windows' taken ones, made small
    imagemagick optipng
    # the generator of the daily loop's build (the quick preset)
    ninja-build
    # tests on a real X server and fuzzing
    xvfb xauth openbox xdotool xclip x11-utils desktop-file-utils clang libclang-rt-14-dev
    # the end-to-end and screen reader tests: Debian's python, X and the accessibility bus
    python3 python3-xlib at-spi2-core python3-pyatspi dbus-daemon
    # the screen reader itself, speaking through speech-dispatcher to eSpeak NG, and the Russian
    # locale's source, which its test builds privately where the machine has no ru_RU
    orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng locales
    # the dark-theme test runs the program under Debian's own GTK platform theme for Qt 6
    qt6-gtk-platformtheme
    # checks of the Debian package and its metadata
    lintian appstream
    # the command line timed against NumPy in the benchmarks (docs/benchmarks.md)
    hyperfine python3-numpy
    # the exact reference of the deviate: MPFR for its tests and its proof over the whole
    # generator (tools/prove-deviate.cpp), and from Python for the exactness fixture's lists
    # (tools/make-exact-lists.py) and the log's tables (tools/make-log-tables.py)
    libmpfr-dev python3-gmpy2
    # the analyser Qt's developers run on their own code, over the program's sources
    clazy
)

windows_packages=(
    # the Linux build, whose output the Windows build's must equal, and the host's Qt tools (moc,
    # rcc, uic), which serve the cross build of the same Qt version
    "${run_packages[@]}"
    # the cross compilers with winpthreads (C++ threads), and the generator Qt's build wants
    g++-mingw-w64-x86-64-posix ninja-build
    # GoogleTest's sources, built for MinGW; the archives' tools; Wine to run the tests, and the
    # Russian locale's source for it
    googletest xz-utils zip wine64 locales
    # a look at the windows under Wine on a private X server, and the high-contrast test that
    # reads colours off it
    xvfb openbox xdotool imagemagick x11-utils python3
    # the programs' icon (ImageMagick, above, scales it) and the installer, built with wixl and
    # given its code page with msibuild (msitools); the check of both reads them back with
    # icoutils and msiinfo
    icoutils wixl msitools
)

case "${1:-}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${test_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
