#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest, which puts this script before each one. The
# C library's text mode ends the program's lines with "\r\n"; CTest reads GoogleTest's list of
# tests from that output and would take the "\r" into the names.
set -o pipefail
/usr/lib/wine/wine64 "$@" | tr -d '\r'
