#!/usr/bin/env bash
# Installs what is missing, builds the program in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DKALVETRA_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target Project1 -j"$(nproc)"
exec build/release/app/Project1
