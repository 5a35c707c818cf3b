#!/usr/bin/env bash
# Builds the Windows installer with wixl from the installer's source that CMake configured and the
# program's folder, the one the zip holds: every file of the folder goes to Program Files\Kalvetra.
# The same folder and source give the same installer, byte for byte: its codes follow from the
# upgrade code, the version and the files, and its times are SOURCE_DATE_EPOCH (the last commit's
# when unset).
# Usage: windows-msi.sh INSTALLER_SOURCE.wxs PROGRAM_FOLDER VERSION OUTPUT.msi
set -euo pipefail
source "$(dirname "$0")/source-date-epoch.sh"
source_wxs=$1
folder=$2
version=$3
output=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every file but Project1.exe, which the source names itself for its shortcut. A component per
# file, whose code wixl derives from the file's path, so that an upgrade sees the same file as the
# same component.
# Its folders' identifiers follow from their paths, as wixl-heat's would not.
(cd "$folder" && find . -type f ! -path ./Project1.exe | LC_ALL=C sort) |
    wixl-heat -p ./ --directory-ref INSTALLDIR --component-group ProgramFiles \
        --var var.SourceDir --win64 | python3 "$(dirname "$0")/msi-directory-ids.py" \
    >"$work/files.wxs"

# The product code follows from the upgrade code and the version: the same version always has the
# same one, and every version another.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$source_wxs")
# The UUID (version 5) of the name $2 in the namespace $1, in capitals.
uuid5() {
    python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$@"
}
product_code=$(uuid5 "$upgrade_code" "$version")
# Windows Installer takes two installers with one package code for the same one: the code follows
# from the product code, every installed file's name and contents, and the source's text. wixl
# makes one at random, and ignores Package/@Id; msi-summary.py writes this one over it.
package_code=$(uuid5 "$product_code" "$( (cd "$folder" && find . -type f | LC_ALL=C sort |
    xargs -d '\n' sha256sum) | cat - "$source_wxs" | sha256sum | cut -d' ' -f1)")
# The cabinet dates each file by its modification time, in the local time zone.
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
export TZ=UTC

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
# wixl dates the summary information with the time of the build.
/usr/bin/python3 "$(dirname "$0")/msi-summary.py" "$work/installer.msi" "$package_code"
mv "$work/installer.msi" "$output"
