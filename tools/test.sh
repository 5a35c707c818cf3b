#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: in an optimised build with
# warnings as errors, under AddressSanitizer and UndefinedBehaviorSanitizer, and cross-built for
# Windows under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh test
jobs=$(nproc)
# The X tests (ctest label e2e) fail here, naming the tool, where a hand-run ctest would report
# them skipped: a machine whose set-up missed a package must not pass without a window looked at.
export KALVETRA_REQUIRE_X_TESTS=1

echo "== clazy over the program's sources"
bash tools/clazy.sh

echo "== fuzzing count parsing and number text"
bash tools/fuzz.sh "${KALVETRA_FUZZ_SECONDS:-60}"

echo "== release build and tests"
# The run command may have made this build folder without tests and benchmarks.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKALVETRA_WERROR=ON -DBUILD_TESTING=ON \
    -DKALVETRA_BENCHMARKS=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure --no-tests=error -j"$jobs"

echo "== every benchmark once, failing on an error or a skip"
bash tools/bench.sh --smoke build/release

echo "== Debian package: lintian, AppStream metainfo, desktop entry"
bash tools/check-package.sh build/release

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
# The full scan of the generator's cycle is a long test; the optimised run above covers it.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKALVETRA_SANITIZE=ON -DKALVETRA_WERROR=ON \
    -DKALVETRA_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j"$jobs"
# The leak checker's own tracer can crash at a program's exit while walking the dynamic TLS that
# Debian 12's libsanitizer records for the main thread (a garbage range, "Tracer caught signal 11",
# seen now and then under load, and always with qt6-wayland installed). Without that record it
# leaves the dynamic TLS of loaded plugins unscanned, and still scans the heap, stacks and static
# TLS.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure --no-tests=error -j"$jobs" -LE long

echo "== Windows build: cross-built with MinGW-w64, its tests under Wine"
# Qt for MinGW comes ready-built from ../shared/third-party when its key matches, so this adds
# minutes, not Qt's own build.
bash tools/windows.sh test
