#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, run and be tested. Does nothing
# when they are all present, so it can run before every build.
set -euo pipefail

packages=(
    # build
    cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools
    libgtest-dev libbenchmark-dev dpkg-dev file
    # the histogram's chart (Qt Charts finds its OpenGL dependency's CMake files in the second)
    qt6-charts-dev libqt6opengl6-dev
    # Qt Designer, the editor of the windows' forms (windows/*.ui)
    designer-qt6
    # the windows' face, and the pictures' script
    fonts-liberation2 fonts-dejavu-core imagemagick
    # tests on a real X server and fuzzing
    xvfb xauth openbox xdotool xclip x11-utils desktop-file-utils clang libclang-rt-14-dev
    # the end-to-end and screen reader tests: Debian's python, X and the accessibility bus
    python3 python3-xlib at-spi2-core python3-pyatspi dbus-daemon
    # Qt's own texts (context menus, save dialog, message-box buttons) in the user's language
    qt6-translations-l10n
    # checks of the Debian package and its metadata
    lintian appstream
    # the command line timed against NumPy in the README's benchmark
    hyperfine python3-numpy
    # the script that works out the exactness fixture's lists
    python3 python3-mpmath
)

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
