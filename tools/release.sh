#!/usr/bin/env bash
# Makes every artifact of a release from the clone's commit into dist/, with dist/SHA256SUMS: the
# Debian package for amd64 (and for arm64 where the arm64 preset exists), the Windows zip and the
# Windows installer. Every build of the same commit gives the same bytes, whatever the folder, the
# time, the umask, the time zone, the locale or the user (tools/check-reproducible.sh checks it);
# the one time that goes in is SOURCE_DATE_EPOCH, the commit's when unset.
#   bash tools/release.sh            refuses a tree with changes that are not committed
#   bash tools/release.sh --dirty    builds what the tree holds, for a check of the scripts
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
if [[ ${1:-} != --dirty ]] && [[ -n $(git status --porcelain 2>/dev/null) ]]; then
    echo "release.sh: the tree has changes that are not committed (git status)" >&2
    exit 1
fi
source tools/source-date-epoch.sh
# CPack gives the Debian package's ar members the modes its files were made with, by the umask.
umask 022
# At most this many compilers at once (tools/windows.sh asks nproc, which honours it).
export OMP_NUM_THREADS=${KALVETRA_JOBS:-5}
jobs=$OMP_NUM_THREADS

dist=$repo/dist
rm -rf "$dist"
mkdir -p "$dist"

# A Debian package from a build folder made anew: cpack in FOLDER, the package into dist/.
pack_deb() {
    local folder=$1
    rm -rf "$folder/package"
    (cd "$folder" && cpack -G DEB -B "$folder/package" >"$folder/cpack.log") ||
        { cat "$folder/cpack.log" >&2; exit 1; }
    cp "$folder"/package/*.deb "$dist/"
}

echo "== the Debian package for amd64"
linux=$repo/build/dist-amd64
rm -rf "$linux"
cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=Release -DKALVETRA_WERROR=ON -DBUILD_TESTING=OFF \
    -DKALVETRA_BENCHMARKS=OFF >/dev/null
cmake --build "$linux" -j"$jobs" >/dev/null
pack_deb "$linux"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux/CMakeCache.txt")

if cmake --list-presets 2>/dev/null | grep -q '"arm64"'; then
    echo "== the Debian package for arm64"
    # The preset's cross build, without its tests, which the test command runs under qemu-user.
    arm64=$repo/build/dist-arm64
    rm -rf "$arm64"
    cmake --preset arm64 -B "$arm64" -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$arm64" -j"$jobs" >/dev/null
    pack_deb "$arm64"
fi

echo "== the Windows zip and installer"
bash tools/windows.sh >"$repo/build/dist-windows.log" 2>&1 ||
    { tail -n 40 "$repo/build/dist-windows.log" >&2; exit 1; }
cp "$repo/Project1-windows.zip" "$dist/Project1-$version-windows.zip"
cp "$repo/Kalvetra-$version-x64.msi" "$dist/"

# In the C locale's order, whatever the builder's.
(cd "$dist" && export LC_ALL=C && sha256sum -- * >SHA256SUMS)
echo "== $dist"
cat "$dist/SHA256SUMS"
