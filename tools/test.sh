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

# Each step's heading says when it starts, so that a run's log shows what each step took.
step() {
    printf '== %s (at %d min %02d s)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}

step "clazy over the program's sources"
bash tools/clazy.sh

step "fuzzing count parsing and number text"
bash tools/fuzz.sh "${KALVETRA_FUZZ_SECONDS:-60}"

step "release build and tests"
# The run command may have made this build folder without tests and benchmarks; the preset
# turns them on.
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"

step "every benchmark once, failing on an error or a skip"
bash tools/bench.sh --smoke build/release

step "Debian package: lintian, AppStream metainfo, desktop entry"
bash tools/check-package.sh build/release

step "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan -j"$jobs"
# The preset leaves out the long tests, the full scans of the generator's cycle, which the
# optimised run above covers. Its ASAN_OPTIONS turn off intercept_tls_get_addr: the leak
# checker's own tracer can crash at a program's exit while walking the dynamic TLS that Debian
# 12's libsanitizer records for the main thread (a garbage range, "Tracer caught signal 11", seen
# now and then under load, and always with qt6-wayland installed). Without that record it leaves
# the dynamic TLS of loaded plugins unscanned, and still scans the heap, stacks and static TLS.
ctest --preset asan-ubsan -j"$jobs"

step "Windows build: cross-built with MinGW-w64, its tests under Wine"
# Qt for MinGW comes ready-built from ../shared/third-party when its key matches, so this adds
# minutes, not Qt's own build.
bash tools/windows.sh test

step "cross builds for arm64, armhf, i386 and s390x, their tests under qemu-user, their packages"
bash tools/cross.sh all

step "the packages on a clean Debian 12: installed, upgraded from 1.0.0, run and purged"
# amd64's package from the package's checks above, and i386's where the cross builds made one in
# this run (after writing their summary; an older one is not this tree's).
clean_install=(build/release)
if [[ build/i386/package -nt build/cross/i386.summary ]]; then
    clean_install+=(build/i386)
else
    echo "no i386 package from the cross builds: amd64's alone"
fi
/usr/bin/python3 tools/check-clean-install.py "${clean_install[@]}"

step "the release made from the clone into dist/ and from a source tarball, compared byte for byte"
bash tools/check-reproducible.sh
step "done"
