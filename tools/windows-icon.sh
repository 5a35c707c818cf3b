#!/usr/bin/env bash
# Makes the Windows program's icon from the pictures the build rendered from
# resources/icon/kalvetra.svg, at the sizes Explorer, the taskbar and the Start menu ask for: 16,
# 24, 32 and 48 px as 32-bit bitmaps with transparency, 256 px as a PNG inside the icon file.
# Usage: windows-icon.sh RENDERED_FOLDER OUTPUT.ico
set -euo pipefail
pictures=$1
output=$2
icotool -c --bit-depth=32 -o "$output" "$pictures"/kalvetra-{16,24,32,48}.png \
    --raw="$pictures/kalvetra-256.png"
