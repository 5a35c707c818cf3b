#!/usr/bin/env bash
# Installs what is missing to build and run the program, builds it in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh run
# A new build folder leaves out the tests and the benchmarks, whose libraries only the test
# group installs; one the test command has set up keeps them, so its tests stay where they are.
options=()
if [[ ! -f build/release/CMakeCache.txt ]]; then
    options=(-DBUILD_TESTING=OFF -DKALVETRA_BENCHMARKS=OFF)
fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build build/release --target Project1 -j"$(nproc)"
exec build/release/app/Project1
