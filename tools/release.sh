#!/usr/bin/env bash
# Makes every artifact of a release into dist/, with dist/SHA256SUMS: the Debian packages for amd64,
# arm64, armhf and i386 (the presets package-ARCH), the Windows zip and the Windows installer, all
# built from what the commit holds. Every build of the same commit gives the same bytes, whatever
# the folder, the time, the umask, the time zone, the locale or the user, from a clone or from a
# source tarball (tools/check-reproducible.sh checks it); the one time that goes in is
# SOURCE_DATE_EPOCH, the changelog's latest entry's when unset (tools/source-date-epoch.sh).
#   bash tools/release.sh          in a clone: `git archive` of HEAD, unpacked in build/release-source;
#                                  refuses a tree with changes that are not committed. In a source
#                                  tarball, which has no .git: the tarball's files, where they are
#   bash tools/release.sh --dirty  in a clone: the tree's files, committed or not, for a check of
#                                  the scripts
# The builds take every processor nproc gives (taskset limits them).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd -P)
dirty=0
case ${1:-} in
--dirty) dirty=1 ;;
"") ;;
*) echo "usage: $0 [--dirty]" >&2; exit 2 ;;
esac
source tools/source-date-epoch.sh
# CPack gives the Debian package's ar members the modes its files were made with, by the umask.
umask 022
jobs=$(nproc)
# Qt for MinGW's sources and ready-built archive, beside the clone or the tarball's folder.
KALVETRA_QT_SOURCES=$(cd "${KALVETRA_QT_SOURCES:-$repo/../shared/third-party}" 2>/dev/null && pwd -P) ||
    { echo "release.sh: no ${KALVETRA_QT_SOURCES:-$repo/../shared/third-party} (KALVETRA_QT_SOURCES)" >&2
      exit 1; }
export KALVETRA_QT_SOURCES

# A clone (a worktree's .git is a file) whose top is this folder, not a tarball unpacked somewhere
# inside another clone.
if [[ $(git -C "$repo" rev-parse --show-toplevel 2>/dev/null) == "$repo" ]]; then
    if ((!dirty)) && [[ -n $(git -C "$repo" status --porcelain) ]]; then
        echo "release.sh: the tree has changes that are not committed (git status)" >&2
        exit 1
    fi
    tree=$repo/build/release-source
    rm -rf "$tree"
    mkdir -p "$tree"
    if ((dirty)); then
        echo "== the tree's files, committed or not, in $tree"
        git -C "$repo" ls-files -z --cached --others --exclude-standard |
            (cd "$repo" && tar --null --files-from=- --ignore-failed-read -cf -) | tar -xf - -C "$tree"
    else
        echo "== git archive of $(git -C "$repo" rev-parse --short HEAD) in $tree"
        git -C "$repo" archive --format=tar HEAD | tar -xf - -C "$tree"
    fi
else
    echo "== the source tarball's files in $repo"
    tree=$repo
fi

dist=$repo/dist
rm -rf "$dist"
mkdir -p "$dist"

# The Debian package of one architecture: its preset's folder made anew, built, packed by cpack.
package() {
    local architecture=$1 folder=$tree/build/package-$1
    echo "== the Debian package for $architecture"
    rm -rf "$folder"
    { cmake -S "$tree" --preset "package-$architecture" && cmake --build "$folder" -j"$jobs" &&
        (cd "$folder" && cpack -G DEB -B "$folder/package"); } >"$tree/build/package-$architecture.log" 2>&1 ||
        { tail -n 40 "$tree/build/package-$architecture.log" >&2
          echo "release.sh: the $architecture package failed; its log: $tree/build/package-$architecture.log" >&2
          exit 1; }
    cp "$folder"/package/*.deb "$dist/"
}
mkdir -p "$tree/build"
for architecture in amd64 arm64 armhf i386; do
    package "$architecture"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/build/package-amd64/CMakeCache.txt")

echo "== the Windows zip and installer"
(cd "$tree" && bash tools/windows.sh) >"$tree/build/windows.log" 2>&1 ||
    { tail -n 40 "$tree/build/windows.log" >&2; exit 1; }
cp "$tree/Project1-windows.zip" "$dist/Project1-$version-windows.zip"
cp "$tree/Kalvetra-$version-x64.msi" "$dist/"

# In the C locale's order, whatever the builder's.
(cd "$dist" && export LC_ALL=C && sha256sum -- * >SHA256SUMS)
echo "== $dist"
cat "$dist/SHA256SUMS"
