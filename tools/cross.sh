#!/usr/bin/env bash
# Cross-builds the program for Debian's other architectures with Debian's cross compilers and
# multiarch Qt, and runs each one's tests under qemu-user (the workflow presets of the same names,
# in build/ARCH), the architectures side by side; then builds and checks the Debian package of each
# that builds the whole program (tools/check-package.sh).
# Prints one line per architecture: what ran, how long it took, any fallback. Fails if any fails.
#   bash tools/cross.sh [all | ARCH...]   ARCH: arm64 armhf i386 s390x
# Where an architecture's Qt cannot be installed beside the build machine's (multiarch version
# skew, which tools/install-packages.sh cross names), its Qt-free layers are built and tested
# alone, against the cross compiler's own C library (the same preset and folder, configured with
# -DKALVETRA_PARTS=qt-free), and its line says FALLBACK.
set -euo pipefail
cd "$(dirname "$0")/.."

all_architectures=(arm64 armhf i386 s390x)
if (($# == 0)) || [[ $* == all ]]; then
    architectures=("${all_architectures[@]}")
else
    architectures=("$@")
    for architecture in "${architectures[@]}"; do
        [[ " ${all_architectures[*]} " == *" $architecture "* ]] ||
            { echo "usage: $0 [all | arm64 armhf i386 s390x]" >&2; exit 2; }
    done
fi

bash tools/install-packages.sh cross

logs=build/cross
mkdir -p "$logs"
# Every architecture builds and tests with all the processors this script may use: side by side
# they keep the processors busy while one configures, links or waits for its slowest test.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# The window tests run offscreen; none may reach the session's display.
unset DISPLAY WAYLAND_DISPLAY

what_runs() {
    case $1 in
    i386) echo "the whole program; every test but e2e and long, offscreen, natively" ;;
    s390x) echo "the command line, sampling/, statistics/; their tests but long" ;;
    *) echo "the whole program; every test but e2e and long, offscreen, under qemu-user" ;;
    esac
}

# Runs one architecture's workflow and writes its summary line to $logs/ARCH.summary.
run_architecture() {
    local architecture=$1 what note="" start status=0 seconds tests fallback=()
    what=$(what_runs "$architecture")
    if ! dpkg-query -W -f='${Status}' "qt6-base-dev:$architecture" 2>/dev/null |
        grep -q 'install ok installed'; then
        local skew skew_status=0
        skew=$(bash tools/multiarch-skew.sh "$architecture" "qt6-base-dev:$architecture" 2>&1) ||
            skew_status=$?
        if ((skew_status != 0)); then
            echo "cross $architecture: FAILED, its Qt is not installed, and not for multiarch skew:" \
                "$skew" >"$logs/$architecture.summary"
            return 1
        fi
        fallback=(-DKALVETRA_PARTS=qt-free)
        what="FALLBACK: the Qt-free layers alone (sampling/, statistics/; their tests), against the cross compiler's C library"
        # The C library first where it is among them: the others follow from it.
        local first lines
        first=$(grep -m1 '^libc6 ' <<<"$skew" || head -1 <<<"$skew")
        lines=$(wc -l <<<"$skew")
        note="; Qt for $architecture cannot be installed: $first"
        ((lines == 1)) || note+=", and $((lines - 1)) more Multi-Arch: same packages"
    fi
    start=$SECONDS
    # The preset's configure, build and test (its workflow), the fallback's option given to the
    # configure; configuring with the preset alone goes back to what the preset builds.
    {
        cmake --preset "$architecture" "${fallback[@]}" &&
            cmake --build --preset "$architecture" &&
            ctest --preset "$architecture"
    } >"$logs/$architecture.log" 2>&1 || status=$?
    seconds=$((SECONDS - start))
    tests=$(sed -n 's/^.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\2 tests, \1 failed/p' \
        "$logs/$architecture.log" | tail -1)
    local outcome=passed
    ((status == 0)) || outcome=FAILED
    printf 'cross %-6s %s in %dm%02ds (preset %s%s, configure+build+test): %s; %s%s\n' \
        "$architecture" "$outcome" $((seconds / 60)) $((seconds % 60)) "$architecture" \
        "${fallback[*]:+ ${fallback[*]}}" "$what" \
        "${tests:-no test run}" "$note" >"$logs/$architecture.summary"
    return "$status"
}

start=$SECONDS
pids=()
for architecture in "${architectures[@]}"; do
    rm -f "$logs/$architecture.summary"
    run_architecture "$architecture" &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed=1
done

# The package of each architecture that built the whole program and passed, checked as the build
# machine's is.
package_lines=()
for architecture in "${architectures[@]}"; do
    if ! grep -q '^KALVETRA_PARTS:STRING=all$' "build/$architecture/CMakeCache.txt" 2>/dev/null ||
        ! grep -q ' passed ' "$logs/$architecture.summary"; then
        continue
    fi
    package_start=$SECONDS
    if bash tools/check-package.sh "build/$architecture" >"$logs/$architecture-package.log" 2>&1; then
        package_lines+=("$(printf 'cross %-6s package: %s checked (lintian, AppStream, desktop entry) in %ds' \
            "$architecture" "$(basename "build/$architecture"/package/*.deb)" $((SECONDS - package_start)))")
    else
        package_lines+=("$(printf 'cross %-6s package: FAILED its checks; see %s' "$architecture" \
            "$logs/$architecture-package.log")")
        failed=1
    fi
done

echo "== cross builds (logs in $logs)"
for architecture in "${architectures[@]}"; do
    cat "$logs/$architecture.summary" 2>/dev/null || echo "cross $architecture: FAILED, no summary"
done
((${#package_lines[@]} == 0)) || printf '%s\n' "${package_lines[@]}"
seconds=$((SECONDS - start))
echo "cross: ${#architectures[@]} architectures in $((seconds / 60))m$(printf %02d $((seconds % 60)))s on $(nproc) processors"
for architecture in "${architectures[@]}"; do
    if ! grep -q ' passed ' "$logs/$architecture.summary" 2>/dev/null; then
        echo "== $architecture: the end of $logs/$architecture.log"
        tail -n 40 "$logs/$architecture.log" 2>/dev/null || true
    fi
done
exit "$failed"
