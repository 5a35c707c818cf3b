#!/usr/bin/env bash
# Installs what is missing to build and run the program, builds it in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh run
# A new build folder leaves out the tests and the benchmarks, whose libraries only the test
# group installs; one set up before keeps what it has, so the test command's tests stay where
# they are, and the preset, which turns them on, does not ask for the test group here.
options=(-DBUILD_TESTING=OFF -DKALVETRA_BENCHMARKS=OFF)
if [[ -f build/release/CMakeCache.txt ]]; then
    mapfile -t options < <(sed -nE 's/^(BUILD_TESTING|KALVETRA_BENCHMARKS):BOOL=(.*)$/-D\1=\2/p' \
        build/release/CMakeCache.txt)
fi
cmake --preset release "${options[@]}" >/dev/null
cmake --build build/release --target Project1 -j"$(nproc)"
exec build/release/app/Project1
