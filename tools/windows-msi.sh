#!/usr/bin/env bash
# Builds the Windows installer with wixl from the installer's source that CMake configured and the
# program's folder, the one the zip holds: every file of the folder goes to Program Files\Kalvetra.
# Usage: windows-msi.sh INSTALLER_SOURCE.wxs PROGRAM_FOLDER VERSION OUTPUT.msi
set -euo pipefail
source_wxs=$1
folder=$2
version=$3
output=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every file but Project1.exe, which the source names itself for its shortcut. A component per
# file, whose code wixl derives from the file's path, so that an upgrade sees the same file as the
# same component.
(cd "$folder" && find . -type f ! -path ./Project1.exe | sort) |
    wixl-heat -p ./ --directory-ref INSTALLDIR --component-group ProgramFiles \
        --var var.SourceDir --win64 >"$work/files.wxs"

# The product code follows from the upgrade code and the version: the same version always has the
# same one, and every version another.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$source_wxs")
product_code=$(python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
    "$upgrade_code" "$version")

# wixl 0.101 leaves the database without a code page whatever Product/@Codepage says, and writes
# its texts in the code page of WINDOWS_LANGUAGE (by default that of the build machine's locale,
# in which the Russian name cannot be written, and wixl crashes). Written in Windows-1251 and
# marked so, the names read the same on every Windows, whatever its language for programs
# without Unicode.
export WINDOWS_LANGUAGE=ru
# wixl 0.101 takes only paths relative to the source's folder.
source_dir=$(realpath --relative-to="$(dirname "$source_wxs")" "$folder")
wixl --arch x64 -D Win64=yes -D "SourceDir=$source_dir" -D "Version=$version" \
    -D "ProductCode=$product_code" -o "$work/installer.msi" "$source_wxs" "$work/files.wxs"
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/codepage.idt"
msibuild "$work/installer.msi" -i "$work/codepage.idt"
mv "$work/installer.msi" "$output"
