#!/usr/bin/env bash
# Cross-builds the Windows program on Debian with MinGW-w64 and packs Project1-windows.zip and
# the installer Kalvetra-VERSION-x64.msi.
#   bash tools/windows.sh        Qt for MinGW (once, cached), the program, the zip, the installer
#   bash tools/windows.sh test   the same, then the tests under Wine
#   bash tools/windows.sh qt     only Qt for MinGW
# Qt's sources: ../shared/third-party/ beside the clone, or the folder in KALVETRA_QT_SOURCES.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
mode=${1:-build}
jobs=$(nproc)

# Debian's Wine comes without its preloader, so a Wine process reserves the addresses Windows
# programs need (the shared user data page at 0x7ffe0000 among them) only once Linux has put its
# heap at a random place in the GiB above the loader at 0x7d000000. About one start in several
# thousand finds the heap there and ends at once with status 1, before the program runs and
# silently under WINEDEBUG=-all: a test that fails without a word, or a prefix's set-up that stops.
# Without address randomization the heap starts right above the loader, clear of those addresses.
# Every Wine process of the run, servers included, is started from here and inherits it.
if [[ $mode == test ]] && ! ((0x$(cat /proc/$$/personality) & 0x0040000)); then
    exec setarch --addr-no-randomize bash "$repo/tools/windows.sh" "$@"
fi

bash tools/install-packages.sh windows
source tools/source-date-epoch.sh

sources=${KALVETRA_QT_SOURCES:-$repo/../shared/third-party}
qtbase_tarball=qt6-base_6.4.2+dfsg.orig.tar.xz
qtcharts_tarball=qtcharts-everywhere-src-6.4.2.tar.gz

# Only what the program and its tests use. The tablet header wintab.h is missing from Debian's
# qtbase; Qt Charts draws without OpenGL when Qt has none. The image formats are Qt's bundled
# ones, never the MinGW tree's zlib, so that no further DLL is needed. Qt 6.4.2 compiles its
# DirectWrite font database only with Direct2D, yet the Windows platform links to it whenever
# DirectWrite 3 is on: without Direct2D, DirectWrite 3 goes too (the fonts go through GDI, Qt's
# default).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF
    -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
)

# A change of sources, options or toolchain makes a new cache entry.
qt_key() {
    { sha256sum "$sources/$qtbase_tarball" "$sources/$qtcharts_tarball" | cut -d' ' -f1
      printf '%s\n' "${qt_options[@]}"
      cat cmake/mingw-w64-x86_64.cmake
      x86_64-w64-mingw32-g++-posix --version | head -1
    } | sha256sum | cut -c1-16
}

# Unpacks the ready-built Qt that shares this build's key into the cache, or prints why it cannot:
# the key names the sources, options and compiler, so another key is another build.
unpack_ready_built_qt() {
    local cache=$1 name archive ready
    name=$(basename "$qt_prefix")
    archive=$sources/$name.tar.xz
    if [[ ! -f $archive ]]; then
        ready=$(cd "$sources" && compgen -G 'qt-6.4.2-mingw-*.tar.xz' | tr '\n' ' ')
        if [[ -n $ready ]]; then
            echo "the ready-built ${ready% } has another key than $name"
        else
            echo "no ready-built qt-6.4.2-mingw-*.tar.xz in $sources"
        fi
        return 1
    fi
    if ! (cd "$sources" && grep -F "  $name.tar.xz" SHA256SUMS | sha256sum --quiet -c - >/dev/null 2>&1); then
        echo "the checksum of $archive is missing from SHA256SUMS or does not match"
        return 1
    fi
    rm -rf "$qt_prefix" "$qt_prefix.work"
    mkdir -p "$cache"
    tar xJf "$archive" -C "$cache"
    # Qt's CMake files and .prl files name the folder it was built in; point them at this one.
    local built_in
    built_in=$(sed -n 's/^set(__qt_initially_configured_toolchain_file "\(.*\)\/mingw-w64-x86_64.cmake")$/\1/p' \
        "$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake")
    if [[ -n $built_in && $built_in != "$qt_prefix" ]]; then
        grep -rlIF "$built_in" "$qt_prefix" | xargs -r sed -i "s|$built_in|$qt_prefix|g"
    fi
    [[ -f $qt_prefix/.complete ]]
}

build_qt() {
    for f in "$qtbase_tarball" "$qtcharts_tarball"; do
        if [[ ! -f $sources/$f ]]; then
            echo "windows.sh: $sources/$f is missing; see docs/windows.md" >&2
            exit 1
        fi
    done
    (cd "$sources" && grep -F -e "  $qtbase_tarball" -e "  $qtcharts_tarball" SHA256SUMS |
        sha256sum --quiet -c -)
    local cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalvetra
    qt_prefix=$cache/qt-6.4.2-mingw-$(qt_key)
    if [[ -f $qt_prefix/.complete ]]; then
        echo "== Qt for MinGW: cached in $qt_prefix"
        return
    fi
    local why
    if why=$(unpack_ready_built_qt "$cache"); then
        echo "== Qt for MinGW: unpacked into $qt_prefix from $sources/$(basename "$qt_prefix").tar.xz"
        return
    fi
    echo "== Qt for MinGW: building into $qt_prefix ($why)"
    local work=$qt_prefix.work
    rm -rf "$qt_prefix" "$work"
    mkdir -p "$work" "$qt_prefix"
    # Qt's own toolchain file loads this one from the prefix, so the prefix outlives the clone.
    cp cmake/mingw-w64-x86_64.cmake "$qt_prefix/mingw-w64-x86_64.cmake"
    tar xJf "$sources/$qtbase_tarball" -C "$work"
    tar xzf "$sources/$qtcharts_tarball" -C "$work"
    # The host's moc, rcc and uic are Qt 6.4.2's too.
    cmake -G Ninja -S "$work/qtbase-everywhere-src-6.4.2" -B "$work/qtbase-build" \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >"$work/qtbase-configure.log"
    nice -n "${KALVETRA_NICE:-0}" cmake --build "$work/qtbase-build" -j"$jobs"
    cmake --install "$work/qtbase-build" >/dev/null
    cmake -G Ninja -S "$work/qtcharts-everywhere-src-6.4.2" -B "$work/qtcharts-build" \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        >"$work/qtcharts-configure.log"
    nice -n "${KALVETRA_NICE:-0}" cmake --build "$work/qtcharts-build" -j"$jobs"
    cmake --install "$work/qtcharts-build" >/dev/null
    rm -rf "$work"
    touch "$qt_prefix/.complete"
}

build_qt
[[ $mode == qt ]] && exit 0

build=$repo/build/windows
mkdir -p "$build"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$repo}
mingw_runtime_dirs=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

# GoogleTest for MinGW, from Debian's sources, for the tests of the Qt-free libraries.
build_googletest() {
    gtest_prefix=$build/googletest
    [[ -f $gtest_prefix/lib/cmake/GTest/GTestConfig.cmake ]] && return
    cmake -G Ninja -S /usr/src/googletest -B "$build/googletest-build" \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
    cmake --build "$build/googletest-build" -j"$jobs" >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
}

testing=OFF
if [[ $mode == test ]]; then
    testing=ON
    build_googletest
fi

echo "== cross-building the program"
# The preset's build folder is $build/program; its tests run under Wine, the emulator CMake puts
# before each Windows test program.
KALVETRA_QT_PREFIX=$qt_prefix cmake --preset windows \
    -DBUILD_TESTING=$testing -DGTest_DIR="$build/googletest/lib/cmake/GTest" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
cmake --build "$build/program" -j"$jobs"

# The DLLs a Windows program or plugin imports that are Qt's or MinGW's; Windows' own are left out.
# objdump's headings are English only in the C locale.
imported_dlls() {
    LC_ALL=C x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}
# Nothing for Windows' own DLLs.
find_dll() {
    local dir
    for dir in "$qt_prefix/bin" "${mingw_runtime_dirs[@]}"; do
        [[ -f $dir/$1 ]] && { echo "$dir/$1"; return; }
    done
    return 0
}

echo "== packing Project1-windows.zip"
stage=$build/Project1
rm -rf "$stage" "$repo/Project1-windows.zip"
mkdir -p "$stage"/{plugins/platforms,plugins/styles,plugins/imageformats,translations}
cp "$build/program/app/windows/Project1.exe" "$build/program/app/Project1.com" "$stage/"
# The Windows platform; the native style Qt picks on Windows; the reader of the banner's JPEG
# pictures.
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
cp "$qt_prefix/plugins/imageformats/qjpeg.dll" "$stage/plugins/imageformats/"
# Qt's standard texts in Russian, the same file on every platform.
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
# Qt finds its plugins and translations beside the program rather than where it was built.
printf '[Paths]\nPrefix = .\n' >"$stage/qt.conf"
# Every DLL that the programs and plugins import, and those that these import in turn.
pending=("$stage/Project1.exe" "$stage/Project1.com" "$stage"/plugins/*/*.dll)
while ((${#pending[@]})); do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $(imported_dlls "$file"); do
        [[ -f $stage/$dll ]] && continue
        found=$(find_dll "$dll")
        [[ -n $found ]] || continue
        copy=$stage/$dll
        cp "$found" "$copy"
        pending+=("$copy")
    done
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.dll "$stage"/Project1.* "$stage"/plugins/*/*.dll
# The program's licence, and Qt's: Qt Charts is under the GPL 3, qtbase under the LGPL 3.
mkdir -p "$stage/licences"
cp LICENSE "$stage/licences/Project1.txt"
tar xJf "$sources/$qtbase_tarball" -C "$stage/licences" --strip-components=2 \
    qtbase-everywhere-src-6.4.2/LICENSES/LGPL-3.0-only.txt \
    qtbase-everywhere-src-6.4.2/LICENSES/GPL-3.0-only.txt
python3 tools/deterministic-zip.py "$repo/Project1-windows.zip" "$build" Project1
echo "Project1-windows.zip: $(du -k "$repo/Project1-windows.zip" | cut -f1) KiB"

echo "== packing the installer"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/program/CMakeCache.txt")
installer_source=$build/program/packaging/Kalvetra.wxs
msi=$repo/Kalvetra-$version-x64.msi
rm -f "$repo"/Kalvetra-*-x64.msi
bash tools/windows-msi.sh "$installer_source" "$stage" "$version" "$msi"
echo "$(basename "$msi"): $(du -k "$msi" | cut -f1) KiB"
[[ $mode == test ]] || exit 0

echo "== tests under Wine"
win_path() { printf 'Z:%s' "${1//\//\\}"; }
# Wine's Mono and Gecko are not wanted, nor its menu builder, which would copy the programs'
# shortcuts into the host's own menus.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPATH="$(win_path "$qt_prefix/bin");$(win_path "${mingw_runtime_dirs[0]}");$(win_path "${mingw_runtime_dirs[1]}")"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# Wine names the files of Windows programs in the host locale's character set; under the tests'
# LC_ALL=ru_RU.UTF-8 the Cyrillic of the program's name, in its temporary folders, needs that
# locale to exist. Built here when the machine has none, as the X tests build it.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
    export LOCPATH=$build/locale
    [[ -d $LOCPATH/ru_RU.UTF-8 ]] || { mkdir -p "$LOCPATH" &&
        localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" 2>/dev/null || [[ -d $LOCPATH/ru_RU.UTF-8 ]]; }
fi

# One prefix per regional setting the tests run in, named REGION-SYMBOL; tests/wine/run.sh picks
# it from the test's LC_ALL and KALVETRA_WINE_DECIMAL_SYMBOL. Wine makes the user's locale of the
# LC_ALL each process starts in, and where that differs from the "Locale" in the prefix's
# HKCU\Control Panel\International it writes that locale's defaults over every value there, the
# user's decimal symbol among them. Tests of two locales in one prefix would take turns rewriting
# the settings the others read; here each prefix is only ever started in its own locale.
#   region  LC_ALL  Locale  LocaleName  decimal symbol  digit grouping symbol
wine_regions=(
    "en_US-dot C.UTF-8 00000409 en-US . ,"
    "en_US-comma C.UTF-8 00000409 en-US , ."
    "ru_RU-comma ru_RU.UTF-8 00000419 ru-RU , $(printf '\u00a0')"
    "ru_RU-dot ru_RU.UTF-8 00000419 ru-RU . $(printf '\u00a0')"
)
export KALVETRA_WINE_PREFIXES=$build
wine_prefix() { printf '%s/wine-%s' "$build" "$1"; }
# Every prefix's server, however this script ends.
end_wine_servers() {
    local region
    for region in "${wine_regions[@]}"; do
        WINEPREFIX=$(wine_prefix "${region%% *}") "$wineserver" -k 2>/dev/null || true
    done
}
trap end_wine_servers EXIT
hold_desktop=$build/hold-desktop.exe
x86_64-w64-mingw32-gcc-posix -O2 -Wall -Wextra -Werror -o "$hold_desktop" tests/wine/hold-desktop.c

# A prefix made the same way every run: its own server, started here and kept for the run (one
# that an interrupted run left is ended first); the regional settings written anew; Wine's
# services and desktop started before any test, with their output away from the tests'.
set_up_failed() {
    echo "windows.sh: setting up $WINEPREFIX failed at: $1" >&2
    tail -n 20 "$2" >&2
}
set_up_prefix() {
    local region=$1 locale=$2 lcid=$3 name=$4 decimal=$5 grouping=$6 reg ready line log
    export WINEPREFIX LC_ALL=$locale
    WINEPREFIX=$(wine_prefix "$region")
    # Wine's errors while the prefix is set up, kept beside it and shown with a step that fails.
    log=$WINEPREFIX.set-up.log
    : >"$log"
    trap 'set_up_failed "$BASH_COMMAND" "$log"' ERR
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    mkdir -p "$WINEPREFIX"
    rm -f "$WINEPREFIX/.set-up"
    "$wineserver" -p
    export WINEDEBUG=-all,err+all
    [[ -f $WINEPREFIX/system.reg ]] || env -u DISPLAY "$wine" wineboot -i >>"$log" 2>&1
    # Wine's services come up with the first program and outlive it, holding its output open.
    # This also ends a desktop process that wineboot -i started.
    env -u DISPLAY "$wine" wineboot >>"$log" 2>&1
    for reg in tests/wine/*.reg; do
        [[ -f $reg ]] || continue
        "$wine" regedit /S "$(win_path "$repo/$reg")" >>"$log" 2>&1
    done
    local international='HKCU\Control Panel\International'
    "$wine" reg add "$international" /v Locale /d "$lcid" /f >>"$log" 2>&1
    "$wine" reg add "$international" /v LocaleName /d "$name" /f >>"$log" 2>&1
    "$wine" reg add "$international" /v sDecimal /d "$decimal" /f >>"$log" 2>&1
    "$wine" reg add "$international" /v sThousand /d "$grouping" /f >>"$log" 2>&1
    [[ $("$wine" reg query "$international" /v sDecimal 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *sDecimal *REG_SZ *//p') == "$decimal" ]] ||
        { echo "windows.sh: the decimal symbol of $WINEPREFIX is not \"$decimal\"" >&2; return 1; }
    exec {ready}< <(env -u DISPLAY "$wine" "$hold_desktop" </dev/null 2>/dev/null)
    read -r -t 300 -u "$ready" line && [[ $line == ready* ]] ||
        { echo "windows.sh: Wine's desktop did not come up in $WINEPREFIX" >&2; return 1; }
    # What tests/wine/run.sh looks for: the server keeps the registry in memory, and writes a new
    # prefix's files only later.
    touch "$WINEPREFIX/.set-up"
}
pids=()
for region in "${wine_regions[@]}"; do
    # shellcheck disable=SC2086 # the fields of the table's row
    (set_up_prefix $region) &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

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
export QT_QPA_FONTDIR=$(win_path "$test_fonts")
# Left out under Wine: the pipe test, whose reader is Linux's `head`; the comma case, which gives
# the child its locale through LC_ALL, where a Windows program takes the user's regional settings,
# and a child started in another locale than its prefix's would make Wine rewrite them under the
# tests running alongside; the runs with a decimal symbol other than the locale's show the command
# line following the settings instead.
wine_excluded='CommandLinePipe|CountAndSeedWithComma'
env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL ctest --test-dir "$build/program" \
    --output-on-failure --no-tests=error -j"$jobs" -LE long -E "$wine_excluded"

# From here on the zip's folder runs on its own DLLs: Wine's search path no longer has Qt's.
echo "== the zip's command line under Wine against the Linux build, byte for byte"
# The test command's optimised build where there is one, else a build of the command line alone.
linux_build=$repo/build/release
if [[ ! -f $linux_build/CMakeCache.txt ]]; then
    linux_build=$build/linux
    cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DKALVETRA_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$linux_build" -j"$jobs" --target Project1 >/dev/null
compared=$build/compared
rm -rf "$compared" && mkdir -p "$compared"
failures=0
# The Linux program in a locale against the Windows one in a prefix whose user has that locale's
# decimal symbol: its own locale's, or the other locale's with the symbol chosen in the settings.
compare() {
    local locale=$1 region=$2 name=$3
    shift 3
    local out=$compared/$name.$locale.$region status_linux=0 status_windows=0 wine_locale
    LC_ALL=$locale "$linux_build/app/Project1" "$@" >"$out.linux.out" 2>"$out.linux.err" ||
        status_linux=$?
    wine_locale=C.UTF-8
    [[ $region == ru_RU-* ]] && wine_locale=ru_RU.UTF-8
    LC_ALL=$wine_locale WINEPREFIX=$(wine_prefix "$region") env -u WINEPATH "$wine" \
        "$stage/Project1.com" "$@" >"$out.wine.out" 2>"$out.wine.err" || status_windows=$?
    if cmp -s "$out.linux.out" "$out.wine.out" && cmp -s "$out.linux.err" "$out.wine.err" &&
        ((status_linux == status_windows)); then
        printf '  same: %-12s %-12s %-7s %s (%s bytes, status %s)\n' "$locale" "$region" "$name" \
            "$*" "$(stat -c %s "$out.linux.out")" "$status_linux"
    else
        printf '  DIFFERENT: %s %s %s %s (status %s on Linux, %s under Wine)\n' "$locale" \
            "$region" "$name" "$*" "$status_linux" "$status_windows"
        failures=$((failures + 1))
    fi
}
for pair in "C.UTF-8 en_US-dot" "ru_RU.UTF-8 ru_RU-comma"; do
    compare $pair longest --count 17289 --seed 0x80D55310
    compare $pair seed1 --count 5 --seed 1
    compare $pair hex -n 0x3E8 -s 0xDEADBEEF
    compare $pair big --count 10000 --seed 4294967295
    compare $pair refused --count 17290 --seed 0x80D55310
    compare $pair help --help
    compare $pair version --version
    compare $pair usage --count abc
done
# The decimal symbol from the user's settings, not from the locale's defaults.
compare ru_RU.UTF-8 en_US-comma longest --count 17289 --seed 0x80D55310
compare C.UTF-8 ru_RU-dot longest --count 17289 --seed 0x80D55310
((failures == 0)) || { echo "windows.sh: $failures outputs differ; see $compared" >&2; exit 1; }

# The program's own look, its details and its installer run as its users see them, in the Russian
# prefix.
export WINEPREFIX=$(wine_prefix ru_RU-comma)

echo "== the programs' icon and details"
python3 tests/wine/program_details.py "$stage"
echo "== the installer under Wine, in a prefix of its own"
bash tests/wine/msi.sh "$msi" "$installer_source" "$stage" "$build/msi-test"

echo "== the windows under Wine on Xvfb, screenshots to look at"
# A Wine session of its own, whose desktop process starts with the X display; the one above had
# none.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w
env -u WINEPATH -u QT_QPA_FONTDIR bash tests/wine/look.sh "$stage" "$build/screens"
echo "== the windows under Wine in Windows' black high-contrast scheme"
env -u WINEPATH -u QT_QPA_FONTDIR /usr/bin/python3 tests/wine/high_contrast.py "$stage" \
    "$build/screens/high-contrast"
