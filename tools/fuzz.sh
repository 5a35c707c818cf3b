#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each one in turn.
#   tools/fuzz.sh [seconds per target, default 60]
# KALVETRA_FUZZ_BUILD overrides the build folder (default build-fuzz). The corpus each run grows
# is kept in the build folder and reused by the next run; the seeds under fuzz/corpus stay as
# they are. Exits non-zero when a target finds a failing input or cannot be run.
set -u

seconds=${1:-60}
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: $0 [seconds per target]" >&2
    exit 2
    ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVETRA_FUZZ_BUILD:-$root/build-fuzz}
targets=(CountTextFuzz NumberTextFuzz)

mkdir -p "$build"
(cd "$root" && cmake --preset fuzz -B "$build") >"$build/configure.log" 2>&1 ||
    {
        cat "$build/configure.log" >&2
        echo "fuzz: configuring $build failed" >&2
        exit 2
    }
cmake --build "$build" --target "${targets[@]}" -j2 || {
    echo "fuzz: building the targets failed" >&2
    exit 2
}

# The count reader's dictionary steers mutation towards prefixes and 32-bit limits; a number
# input means nothing past its first few bytes.
declare -A extra=([CountTextFuzz]="-dict=$root/fuzz/CountText.dict" [NumberTextFuzz]="-max_len=64")

final_stat() { grep -E "^stat::$1:" "$log" | awk '{print $2}'; }

failed=0
summary=()
for target in "${targets[@]}"; do
    binary="$build/fuzz/$target"
    if [ ! -x "$binary" ]; then
        summary+=("$target: FAILED, no binary (is the compiler clang?)")
        failed=1
        continue
    fi
    work="$build/fuzz-runs/$target"
    corpus="$work/corpus"
    mkdir -p "$corpus" "$work/artifacts"
    log="$work/last.log"
    echo "fuzz: $target for $seconds s, log $log"
    UBSAN_OPTIONS=print_stacktrace=1 "$binary" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/" "${extra[$target]}" \
        "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1
    status=$?

    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)
    cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$done_line")
    ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$done_line")
    corp=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$done_line")
    figures="$(final_stat number_of_executed_units) runs, $(final_stat average_exec_per_sec) exec/s, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?} ($(find "$corpus" -type f | wc -l) files kept), peak rss $(final_stat peak_rss_mb) MB"

    runs=$(final_stat number_of_executed_units)
    if [ "$status" -eq 0 ] && [ -n "$done_line" ] && [ "${runs:-0}" -gt 0 ]; then
        summary+=("$target: OK, $figures")
    elif [ "$status" -eq 0 ]; then
        # A target that ends well without fuzzing (no final line, no run) has tested nothing.
        failed=1
        summary+=("$target: FAILED, it ended without a run (no DONE line or no executed units), see $log")
    else
        failed=1
        found=$(sed -nE 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -n 1)
        summary+=("$target: FAILED (exit $status), input ${found:-not saved}, see $log")
        grep -E -m 3 '^(value|count text) |ERROR: |runtime error' "$log" | sed 's/^/    /' >&2
    fi
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
