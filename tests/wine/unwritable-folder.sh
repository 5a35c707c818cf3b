#!/usr/bin/env bash
# Runs a Windows test program under Wine, as wine-launcher.sh does, with a folder that cannot be written,
# holding the file normal.txt ("old list"), named in KALVETRA_UNWRITABLE_FOLDER as Windows sees it.
# Wine leaves a folder's Windows attributes unchecked (Windows too ignores "read-only" on folders)
# and does the program's file work in its server, as the user who runs it: a folder without write
# permission stops that user, but not root, whose overrides pass permissions. For root the folder
# is made immutable instead, which stops root too. Exit status 77 (skipped) where neither works,
# as on a file system without the immutable flag.
set -uo pipefail
folder=$(mktemp -d)
printf 'old list\n' >"$folder/normal.txt"
restore() {
    chattr -i "$folder" 2>/dev/null
    chmod u+w "$folder"
    rm -rf "$folder"
}
trap restore EXIT
if ((EUID == 0)); then
    chattr +i "$folder" 2>/dev/null
else
    chmod a-w "$folder"
fi
if touch "$folder/probe" 2>/dev/null; then
    echo "unwritable-folder.sh: no way to make $folder unwritable here; skipped"
    exit 77
fi
export KALVETRA_UNWRITABLE_FOLDER="Z:${folder//\//\\}"
"$(dirname "$0")/wine-launcher.sh" "$@"
