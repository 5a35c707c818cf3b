#!/usr/bin/env bash
# Installs the Debian 12 packages of a group and does nothing when they are all present, so it
# can run before every build.
#   tools/install-packages.sh run    what building and starting the program needs (tools/run.sh)
#   tools/install-packages.sh test   that, and what the whole test suite and the editor of the
#                                    windows' forms need (tools/test.sh)
#   tools/install-packages.sh windows  what the Windows build and its tests under Wine need
#                                    (tools/windows.sh, tools/windows-*.sh)
#   tools/install-packages.sh cross  what the cross builds for arm64, armhf, i386 and s390x and
#                                    their tests under qemu-user need (tools/cross.sh): the
#                                    architectures added to dpkg, and each one's Qt where the
#                                    archive lets it be installed beside the build machine's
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
    # the icon's sizes, rendered from its drawing
    librsvg2-bin
)

test_packages=(
    "${run_packages[@]}"
    # the test suite and the benchmarks; the Debian package is built with dpkg's tools
    libgtest-dev libbenchmark-dev dpkg-dev file
    # Qt Designer, the editor of the windows' forms (gui/*.ui)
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
    # the end-to-end tests under Wayland: the weston compositor (on the session's Xvfb, which
    # gives it its input, and headless), Qt's Wayland platform, the Wayland clipboard's tools,
    # and setxkbmap, which gives weston's X11 backend the keymap that the menus' Russian letters
    # are typed with
    weston qt6-wayland wl-clipboard x11-xkb-utils
    # checks of the Debian package and its metadata, and of every package coming out the same
    # from two builds (tools/check-reproducible.sh)
    lintian appstream diffoscope-minimal
    # the command line timed against NumPy in the benchmarks (docs/benchmarks.md)
    hyperfine python3-numpy
    # the start-up benchmark's own connection to its X server
    libxcb1-dev
    # the exact reference of the deviate: MPFR for its tests and its proof over the whole
    # generator (tools/prove-deviate.cpp), and from Python for the exactness fixture's lists
    # (tools/make-exact-lists.py) and the log's tables (tools/make-log-tables.py)
    libmpfr-dev python3-gmpy2
    # the script that works out the statistics tests' figures (tools/statistics-figures.py)
    python3-scipy
    # the analyser Qt's developers run on their own code, over the program's sources
    clazy
    # the clean Debian 12 that the package is installed on (tools/check-clean-install.py)
    debootstrap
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
    # reads colours off it, through the X tests' session (python-xlib)
    xvfb openbox xdotool imagemagick x11-utils python3 python3-xlib
    # the programs' icon (rendered by the run group's rsvg-convert), and the installer, built
    # with wixl and given its code page with msibuild (msitools), its summary dated from the
    # sources through olefile; the check of both reads them back with icoutils and msiinfo
    icoutils wixl msitools python3-olefile
)

cross_packages=(
    # the build machine's Qt tools (moc, rcc, uic), which serve the cross builds of the same Qt
    # version, and the generator of the cross presets
    "${run_packages[@]}" ninja-build
    # the cross compilers, each with its architecture's C and C++ libraries (libc6-ARCH-cross),
    # GoogleTest's sources, built for each architecture, and the emulator its tests run under
    g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu g++-s390x-linux-gnu
    googletest qemu-user
    # the Debian packages of arm64, armhf and i386 and their checks (tools/check-package.sh)
    dpkg-dev file lintian appstream desktop-file-utils
)
# Each architecture's own packages, installed through multiarch beside the build machine's: its
# Qt, the histogram's Qt Charts (with the OpenGL CMake files it finds its dependency by) where
# the whole program is built, and its pkg-config.
declare -A cross_architecture_packages=(
    [arm64]="qt6-base-dev:arm64 qt6-charts-dev:arm64 libqt6opengl6-dev:arm64 pkgconf:arm64"
    [armhf]="qt6-base-dev:armhf qt6-charts-dev:armhf libqt6opengl6-dev:armhf pkgconf:armhf"
    [i386]="qt6-base-dev:i386 qt6-charts-dev:i386 libqt6opengl6-dev:i386 pkgconf:i386"
    [s390x]="qt6-base-dev:s390x pkgconf:s390x"
)

case "${1:-}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${test_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
cross) packages=("${cross_packages[@]}") ;;
*)
    echo "usage: $0 run|test|windows|cross" >&2
    exit 2
    ;;
esac

export DEBIAN_FRONTEND=noninteractive
updated=0
if [[ $1 == cross ]]; then
    for architecture in "${!cross_architecture_packages[@]}"; do
        if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
            echo "adding the architecture $architecture"
            dpkg --add-architecture "$architecture"
            updated=1
        fi
    done
    ((updated)) && apt-get update -qq
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "installing: ${missing[*]}"
    ((updated)) || apt-get update -qq
    updated=1
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ $1 == cross ]] || exit 0
# Multiarch needs every Multi-Arch: same package at one version on every architecture. Where the
# archive's packages for an architecture lag behind the build machine's, its Qt cannot be
# installed: the skew is named, and tools/cross.sh builds that architecture's Qt-free layers
# against the cross compiler's own C library instead.
for architecture in $(printf '%s\n' "${!cross_architecture_packages[@]}" | sort); do
    read -ra wanted <<<"${cross_architecture_packages[$architecture]}"
    missing=()
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} > 0)) || continue
    status=0
    skew=$(bash "$(dirname "$0")/multiarch-skew.sh" "$architecture" "${missing[@]}") || status=$?
    case $status in
    1)
        echo "installing for $architecture: ${missing[*]}"
        ((updated)) || apt-get update -qq
        updated=1
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
        ;;
    0)
        echo "$architecture: multiarch version skew, its Qt cannot be installed beside this machine's:"
        sed 's/^/  /' <<<"$skew"
        echo "  so tools/cross.sh builds the Qt-free layers of $architecture alone"
        ;;
    *)
        echo "install-packages: the packages of $architecture cannot be installed" >&2
        exit 1
        ;;
    esac
done
