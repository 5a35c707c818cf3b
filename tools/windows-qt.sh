#!/usr/bin/env bash
# Qt for MinGW: unpacked from the ready-built archive beside Qt's sources when its key matches,
# else built from those sources, into ~/.cache/kalvetra/qt-6.4.2-mingw-KEY (once, cached).
#   bash tools/windows-qt.sh      Qt for MinGW, its folder printed last
# Sourced by tools/windows-package.sh and tools/windows-test.sh, which call build_qt and then
# read qt_prefix. Qt's sources: ../shared/third-party/ beside the clone, or the folder in
# KALVETRA_QT_SOURCES.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${jobs:-$(nproc)}
# Where MinGW's own run-time DLLs are, for the zip and for Wine's search path.
mingw_runtime_dirs=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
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
      cat "$repo"/cmake/mingw-w64-x86_64.cmake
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
            echo "windows-qt.sh: $sources/$f is missing; see docs/windows.md" >&2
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
    cp "$repo"/cmake/mingw-w64-x86_64.cmake "$qt_prefix/mingw-w64-x86_64.cmake"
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

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -euo pipefail
    cd "$repo"
    bash tools/install-packages.sh windows
    build_qt
    echo "$qt_prefix"
fi
