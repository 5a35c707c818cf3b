#!/usr/bin/env bash
# Builds the benchmark programs in an optimised build folder and runs every one of them.
#   tools/bench.sh [BUILD_DIR]          the benchmarks as Google Benchmark times them
#   tools/bench.sh --smoke [BUILD_DIR]  every benchmark once, for the least time Google Benchmark
#                                       allows, failing on any error, skip or missing run; it
#                                       asserts no timing (the test command runs this)
# BUILD_DIR defaults to build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

programs=(sampling_bench deviate_bench number_text_bench statistics_bench click_bench histogram_bench
    startup_bench histogram_open_bench)

smoke=false
if [[ "${1:-}" == --smoke ]]; then
    smoke=true
    shift
fi
build=${1:-build/release}

# The run command may have made this build folder without the benchmarks.
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}"

if ! $smoke; then
    for program in "${programs[@]}"; do
        "$build/bench/$program"
    done
    exit 0
fi

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
for program in "${programs[@]}"; do
    echo "== $program"
    "$build/bench/$program" --benchmark_list_tests >"$reports/$program.list" ||
        { echo "bench: $program --benchmark_list_tests ended with status $?" >&2; exit 1; }
    # Google Benchmark 1.7 reads the minimum time as seconds: 0 stops each benchmark after its
    # first iteration. Benchmarks with a fixed number of iterations keep it.
    "$build/bench/$program" --benchmark_min_time=0 \
        --benchmark_out="$reports/$program.json" --benchmark_out_format=json ||
        { echo "bench: $program ended with status $?" >&2; exit 1; }
done

# A benchmark that stops with SkipWithError still prints its line and exits with 0: only the
# report says so. A later Google Benchmark reports a plain skip without error_occurred, and
# names both in error_message.
python3 - "$reports" "${programs[@]}" <<'PY'
import json
import sys

folder, programs = sys.argv[1], sys.argv[2:]
failures = []
for program in programs:
    with open(f"{folder}/{program}.list") as listing:
        listed = [line.strip() for line in listing if line.strip()]
    try:
        with open(f"{folder}/{program}.json") as report:
            runs = json.load(report).get("benchmarks", [])
    except (OSError, ValueError) as error:
        failures.append(f"{program}: no report of its runs ({error})")
        continue
    for run in runs:
        if run.get("error_occurred") or run.get("skipped") or "error_message" in run:
            failures.append(f"{program}: {run['name']}: {run.get('error_message', 'skipped')}")
    ran = {run["name"] for run in runs}
    failures += [f"{program}: {name}: did not run" for name in listed if name not in ran]
    if not listed:
        failures.append(f"{program}: no benchmarks")
if failures:
    print("benchmarks that failed:", *failures, sep="\n  ", file=sys.stderr)
    sys.exit(1)
print(f"every benchmark of {len(programs)} programs ran without error or skip")
PY
