#!/usr/bin/env bash
# The Windows program, cross-built on Debian with MinGW-w64 in build/windows/program (the windows
# preset), then packed: Project1-windows.zip and the installer Kalvetra-VERSION-x64.msi at the top
# of the tree.
#   bash tools/windows-package.sh           the program, the zip, the installer
#   bash tools/windows-package.sh --tests   the same, with the tests and GoogleTest for MinGW
# The packing of both is here, in "packing Project1-windows.zip" and "packing the installer".
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/source-date-epoch.sh
testing=OFF
[[ ${1:-} == --tests ]] && testing=ON
jobs=$(nproc)
source tools/windows-qt.sh
build_qt

build=$repo/build/windows
mkdir -p "$build"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$repo}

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

if [[ $testing == ON ]]; then build_googletest; fi

echo "== cross-building the program"
# The preset's build folder is $build/program; its tests run under Wine, through the launcher
# CMake puts before each Windows test program (tools/windows-test.sh runs them).
KALVETRA_QT_PREFIX=$qt_prefix cmake --preset windows \
    -DBUILD_TESTING=$testing -DGTest_DIR="$build/googletest/lib/cmake/GTest" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
cmake --build "$build/program" -j"$jobs"

# Every DLL a Windows program or plugin imports, Windows' own among them.
# objdump's headings are English only in the C locale.
imported_dlls() {
    LC_ALL=C x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}
# The DLL's file among Qt's and MinGW's; nothing for Windows' own, which stay out of the zip.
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
cp "$build/program/app/gui/Project1.exe" "$build/program/app/Project1.com" "$stage/"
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
