#!/usr/bin/env bash
# The Windows build, cross-built on Debian with MinGW-w64: Project1-windows.zip and the installer
# Kalvetra-VERSION-x64.msi, and their tests under Wine. Each job is a script of its own:
#   bash tools/windows.sh        Qt for MinGW (once, cached), the program, the zip, the installer
#                                (tools/windows-qt.sh, tools/windows-package.sh)
#   bash tools/windows.sh test   the same with the tests, then the tests under Wine
#                                (tools/windows-test.sh)
#   bash tools/windows.sh qt     only Qt for MinGW (tools/windows-qt.sh)
# Qt's sources: ../shared/third-party/ beside the clone, or the folder in KALVETRA_QT_SOURCES.
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-build} in
    build) bash tools/install-packages.sh windows && exec bash tools/windows-package.sh ;;
    test) bash tools/install-packages.sh windows && exec bash tools/windows-test.sh ;;
    qt) exec bash tools/windows-qt.sh ;;
    *) echo "usage: $0 [build | test | qt]" >&2; exit 2 ;;
esac
