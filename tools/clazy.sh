#!/usr/bin/env bash
# Runs clazy, the analyser Qt's and KDE's developers run on their own code, over the program's
# sources (app, gui, desktop, sampling, statistics) and fails on any warning. It needs no
# object code: a build folder of its own, configured for clang, gives the compile commands and the
# forms' and moc's generated headers, and clazy-standalone only parses each source.
#   tools/clazy.sh [build folder]    default build/clazy
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/clazy}
checks=level0,level1,level2,use-chrono-in-qtimer

# The preset turns off the origin's dependencies, so that the generators' targets make the
# headers alone, not the libraries the program links.
cmake --preset clazy -B "$build" >/dev/null
# Only the generated headers the sources include; nothing is compiled.
cmake --build "$build" --target gui_autogen desktop_autogen decimal_separator_autogen \
    Project1_autogen Project1_gui_autogen >/dev/null

# The sources this platform's build compiles: the Windows build's own files are not among them.
mapfile -t sources < <(git ls-files 'app/*.cpp' 'gui/*.cpp' 'desktop/*.cpp' 'sampling/*.cpp' \
    'statistics/*.cpp' | grep -Fxf <(sed -nE "s#^ *\"file\": \"$PWD/(.*)\",?\$#\\1#p" \
    "$build/compile_commands.json"))
if ((${#sources[@]} == 0)); then
    echo "clazy: no sources to check in $build/compile_commands.json" >&2
    exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Headers of the program are checked with the sources that include them; Qt's and the build
# folder's generated files are not the program's. xargs exits 123 when a clazy-standalone fails,
# 124 or 125 when one dies: either way the sources were not all checked.
status=0
printf '%s\n' "${sources[@]}" |
    xargs -P"$(nproc)" -n4 clazy-standalone -p "$build" --checks="$checks" \
        --header-filter="^$PWD/(app|gui|desktop|sampling|statistics)/" \
        --ignore-dirs="^$PWD/$build/" >"$log" 2>&1 || status=$?
# A header included by several sources reports each warning once per source.
warnings=$(grep -E 'warning: .*\[-Wclazy-' "$log" | sed -E 's#/[^/]+/\.\./#/#g' | sort -u || true)
if [[ -n $warnings ]]; then
    echo "$warnings"
    echo "clazy: $(wc -l <<<"$warnings") warnings" >&2
    exit 1
fi
if ((status != 0)) || grep -q 'error:' "$log"; then
    cat "$log" >&2
    echo "clazy: clazy-standalone did not check every source (xargs ended with status $status)" >&2
    exit 1
fi
echo "clazy: no warnings (${#sources[@]} sources; $checks)"
