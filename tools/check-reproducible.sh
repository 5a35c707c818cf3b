#!/usr/bin/env bash
# Builds the release twice from the tree's files, as tools/release.sh makes it, and fails on any
# difference between the two, with diffoscope's report of it. The builds differ in what must not
# matter: the folder's name and depth, the time of day (one runs after the other), the umask, the
# time zone, the locale and the user's name. Both take the same SOURCE_DATE_EPOCH, the commit's.
#   bash tools/check-reproducible.sh [WORK_FOLDER]   (a new temporary folder by default; kept
#                                                     when the builds differ)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source tools/source-date-epoch.sh
export KALVETRA_QT_SOURCES=${KALVETRA_QT_SOURCES:-$repo/../shared/third-party}
# Each build compiles everything itself, so that a difference in the compilers' output shows.
export CCACHE_DISABLE=1
work=${1:-$(mktemp -d /tmp/kalvetra-reproducible.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)

for tool in diffoscope localedef; do
    command -v $tool >/dev/null || {
        echo "check-reproducible.sh: $tool is missing (tools/install-packages.sh test)" >&2
        exit 1
    }
done
# A Russian locale for the second build, made here where the machine has none.
locales=$work/locale
if [[ ! -d $locales/ru_RU.UTF-8 ]]; then
    mkdir -p "$locales"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>/dev/null || [[ -d $locales/ru_RU.UTF-8 ]]
fi

# The tree's files, committed or not, as a clone's checkout would have them.
copy_tree() {
    rm -rf "$1" && mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C "$1"
}

# build NAME FOLDER UMASK TZ LOCALE: the release in a copy of the tree at FOLDER.
build() {
    local name=$1 folder=$2 mask=$3 zone=$4 locale=$5 started=$SECONDS
    echo "== build $name: $folder, umask $mask, TZ=$zone, LC_ALL=$locale, USER=builder-$name"
    copy_tree "$folder"
    (umask "$mask" && cd "$folder" &&
        env TZ="$zone" LC_ALL="$locale" LANG="$locale" LOCPATH="$locales" USER="builder-$name" \
            LOGNAME="builder-$name" bash tools/release.sh --dirty >"$work/$name.log" 2>&1) ||
        { tail -n 40 "$work/$name.log" >&2; echo "check-reproducible.sh: build $name failed" >&2
          exit 1; }
    echo "   $((SECONDS - started)) s"
    cat "$folder/dist/SHA256SUMS"
}
first=$work/a/k
second=$work/second-build/of/the/same/commit/kalvetra-normal-distribution
build first "$first" 022 UTC C.UTF-8
build second "$second" 002 Asia/Tokyo ru_RU.UTF-8

if diff -r "$first/dist" "$second/dist" >/dev/null; then
    echo "== the same bytes from both builds"
    rm -rf "$work"
    exit 0
fi
echo "== the builds differ; diffoscope's report (both builds are kept in $work):" >&2
for artifact in "$first"/dist/*; do
    other=$second/dist/$(basename "$artifact")
    cmp -s "$artifact" "$other" && continue
    diffoscope --text - "$artifact" "$other" | head -n 3000 >&2 || true
done
exit 1
