#!/usr/bin/env bash
# Makes the release twice, as tools/release.sh makes it, and fails on any difference between the
# two, with diffoscope's report of it: first from this clone (`git archive` of HEAD) into dist/,
# which is then the release; then from a source tarball of the same commit, without .git, unpacked
# in a folder of another name and depth. The builds differ in what must not matter besides: the
# time of day (one runs after the other), the umask, the time zone, the locale and the user's name.
# Both take SOURCE_DATE_EPOCH from the changelog's latest entry. Where the tree has changes that are
# not committed, both are made of the tree's files instead (release.sh --dirty), and say so.
#   bash tools/check-reproducible.sh [WORK_FOLDER]   (a new temporary folder by default, for the
#                                                     tarball's build; kept when the builds differ)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd -P)
export KALVETRA_QT_SOURCES=${KALVETRA_QT_SOURCES:-$repo/../shared/third-party}
# Each build compiles everything itself, so that a difference in the compilers' output shows.
export CCACHE_DISABLE=1
work=${1:-$(mktemp -d /tmp/kalvetra-reproducible.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd -P)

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

release_options=()
if [[ -n $(git status --porcelain) ]]; then
    echo "== the tree has changes that are not committed: both builds are of the tree's files"
    release_options=(--dirty)
fi

# release NAME FOLDER UMASK TZ LOCALE: tools/release.sh in FOLDER under that umask, time zone,
# locale and user.
release() {
    local name=$1 folder=$2 mask=$3 zone=$4 locale=$5 started=$SECONDS
    echo "== build $name: $folder, umask $mask, TZ=$zone, LC_ALL=$locale, USER=builder-$name"
    (umask "$mask" && cd "$folder" &&
        env TZ="$zone" LC_ALL="$locale" LANG="$locale" LOCPATH="$locales" USER="builder-$name" \
            LOGNAME="builder-$name" bash tools/release.sh "${release_options[@]}" >"$work/$name.log" 2>&1) ||
        { tail -n 40 "$work/$name.log" >&2; echo "check-reproducible.sh: build $name failed" >&2
          exit 1; }
    echo "   $((SECONDS - started)) s"
    cat "$folder/dist/SHA256SUMS"
}

# The first from the clone, into its dist/.
release first "$repo" 022 UTC C.UTF-8

# The second from a source tarball of the same files: `git archive` of HEAD, or the tree's files.
second=$work/second-build/of/the/same/commit/kalvetra-normal-distribution
rm -rf "$second"
mkdir -p "$second"
if ((${#release_options[@]})); then
    git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf "$work/source.tar"
else
    git archive --format=tar -o "$work/source.tar" HEAD
fi
tar -xf "$work/source.tar" -C "$second"
rm "$work/source.tar"
release second "$second" 002 Asia/Tokyo ru_RU.UTF-8

if diff -r "$repo/dist" "$second/dist" >/dev/null; then
    echo "== the same bytes from both builds, the clone's and the tarball's"
    rm -rf "$work"
    exit 0
fi
echo "== the builds differ; diffoscope's report (the tarball's build is kept in $work):" >&2
for artifact in "$repo"/dist/*; do
    other=$second/dist/$(basename "$artifact")
    cmp -s "$artifact" "$other" && continue
    diffoscope --text - "$artifact" "$other" | head -n 3000 >&2 || true
done
exit 1
