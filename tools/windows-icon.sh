#!/usr/bin/env bash
# Makes the Windows program's icon from the committed one, at the sizes Explorer, the taskbar and
# the Start menu ask for: 16, 24, 32 and 48 px as bitmaps, 256 px as a PNG inside the icon file.
# The 32 px picture is the committed one as it is; the others are scaled from the 128 px one
# (256 px by scaling up, since no larger picture exists).
# Usage: windows-icon.sh ICON_FOLDER OUTPUT.ico
set -euo pipefail
icons=$1
output=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 32-bit RGBA, without the time stamps ImageMagick writes by default, so that the same pictures
# give the same icon.
for size in 16 24 48 256; do
    convert "$icons/kalvetra-128.png" -filter Lanczos -resize "${size}x$size" -strip \
        -define png:exclude-chunks=date,time "PNG32:$work/$size.png"
done
convert "$icons/kalvetra-32.png" -strip -define png:exclude-chunks=date,time "PNG32:$work/32.png"
icotool -c --bit-depth=32 -o "$output" "$work"/16.png "$work"/24.png "$work"/32.png "$work"/48.png \
    --raw="$work/256.png"
