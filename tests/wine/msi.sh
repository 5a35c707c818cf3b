#!/usr/bin/env bash
# Installs, upgrades and removes the Windows installer under Wine, as a user or an administrator
# would, in a Wine prefix of its own that is made anew each run:
#   a silent install puts the zip's files in Program Files\Kalvetra, the Start menu's shortcut and
#   the "Apps & features" entry in place, and the installed command line runs;
#   the installer replaces an older version (one entry left, the older one's files gone) and
#   refuses to go over a newer one, with its message;
#   removing it leaves the prefix's files and registry as they were before the first install.
# The system's code page is Western (C.UTF-8), so the Russian names come out right only through
# the installer's own code page.
# Usage: msi.sh INSTALLER.msi INSTALLER_SOURCE.wxs PROGRAM_FOLDER WORK_FOLDER PREFIX
#        (a CTest test of the Windows build; PREFIX is made for it by tests/wine/wine-env.sh)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/wine/wine-env.sh"
no_address_randomization "$0" "$@"
msi=$(realpath "$1")
source_wxs=$2
folder=$(realpath "$3")
work=$(realpath -m "$4")
export LC_ALL=C.UTF-8 WINEPREFIX=$5
unset WINEPATH DISPLAY WAYLAND_DISPLAY
[[ -f $WINEPREFIX/.set-up ]] || { echo "msi.sh: $WINEPREFIX is not set up" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
# This prefix's server, ended however the script ends.
trap 'end_prefix "$WINEPREFIX"' EXIT

failures=0
fail() {
    echo "  WRONG: $*"
    failures=$((failures + 1))
}

# The installer's own facts, which the checks expect to find on the "machine".
msi_property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
name=$(msi_property "$msi" ProductName)
version=$(msi_property "$msi" ProductVersion)
product_code=$(msi_property "$msi" ProductCode)
publisher=$(msi_property "$msi" Manufacturer)
site=$(msi_property "$msi" ARPURLINFOABOUT)

# The text of a registry key and its subkeys, as "[key]" lines and "name"="value" lines. Wine's
# reg now and then fails to write a key it has; it is asked again, and a key it never gives is an
# error rather than an empty one.
registry() {
    local file=$work/export.reg
    for _ in 1 2 3; do
        rm -f "$file"
        if "$wine" reg export "$1" "$(win_path "$file")" /y >/dev/null 2>"$work/export.err"; then
            iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r' | sed '1s/^\xEF\xBB\xBF//'
            return 0
        fi
    done
    echo "msi.sh: no registry key $1: $(tr -d '\r' <"$work/export.err")" >&2
    return 1
}
# The machine's state that an installer may change: the files of drive C: and the software parts
# of both hives. Left out: Windows Installer's own folder and keys, which its first use makes and
# which stay while empty, as on Windows; Wine's temporary files, its own keys (its settings for
# the session) and the network cards that its network service lists whenever it first starts.
snapshot() {
    (cd "$WINEPREFIX/drive_c" &&
        find . -path ./windows/temp -prune -o ! \( -path ./windows/Installer -empty \) -print | sort)
    {
        registry 'HKLM\Software'
        registry 'HKCU\Software'
    } | awk '/^\[/ { if (key != "" && key !~ /\\Installer(\\|\])/) print key
                      key = $0; skip = key ~ /\\(NetworkCards\\|Wine[\\\]])/; if (skip) key = ""; next }
             /^$/ || skip { next }
             { if (key != "") print key; key = ""; print }
             END { if (key != "" && key !~ /\\Installer(\\|\])/) print key }'
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The "Apps & features" entries named as the program is.
entries_named_as_program() {
    registry "$uninstall_key" | awk -v name="\"DisplayName\"=\"$name\"" '
        /^\[/ { key = $0 } $0 == name { print key }'
}
value() { registry "$1" | sed -n "s/^\"$2\"=\"\(.*\)\"$/\1/p" || true; }
installed=$WINEPREFIX/drive_c/Program\ Files/Kalvetra
program_icon=$(dirname "$source_wxs")/$(sed -n 's/.*<Icon Id="[^"]*" SourceFile="\([^"]*\)".*/\1/p' "$source_wxs")

# msiexec with a log of its own; its exit status is printed, not returned.
msiexec() {
    local log=$1
    shift
    local status=0
    "$wine" msiexec "$@" /qn /l*v "$(win_path "$work/$log.log")" >/dev/null 2>&1 || status=$?
    echo "$status"
}

# The checks of an installed program: its files are the zip's, one entry, one shortcut.
check_installed() {
    local when=$1
    diff -r "$folder" "$installed" >"$work/files.diff" 2>&1 ||
        fail "$when: Program Files\\Kalvetra differs from the zip's folder (see $work/files.diff)"
    local entries
    entries=$(entries_named_as_program)
    [[ $entries == "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code]" ]] ||
        fail "$when: the \"Apps & features\" entries named \"$name\" are: ${entries:-none}"
    local key="$uninstall_key\\$product_code" field
    local -A expected=([DisplayName]=$name [DisplayVersion]=$version [Publisher]=$publisher
        [URLInfoAbout]=$site)
    for field in "${!expected[@]}"; do
        [[ $(value "$key" "$field") == "${expected[$field]}" ]] ||
            fail "$when: $field is \"$(value "$key" "$field")\", expected \"${expected[$field]}\""
    done
    # The entry's icon, which Windows Installer keeps with the product's registration.
    local packed icon
    packed=$(python3 -c 'import sys, uuid; b = uuid.UUID(sys.argv[1]).hex.upper()
print(b[7::-1] + b[11:7:-1] + b[15:11:-1] + "".join(b[i + 1] + b[i] for i in range(16, 32, 2)))' \
        "$product_code")
    icon=$(value "HKLM\\Software\\Classes\\Installer\\Products\\$packed" ProductIcon | sed 's/\\\\/\\/g')
    local icon_file=$WINEPREFIX/drive_c/${icon#C:\\}
    icon_file=${icon_file//\\//}
    if [[ -z $icon || ! -f $icon_file ]] || ! cmp -s "$icon_file" "$program_icon"; then
        fail "$when: the entry's icon \"$icon\" is not the program's"
    fi
    local shortcuts
    shortcuts=$(cd "$WINEPREFIX/drive_c" && find . -name '*.lnk' | sort)
    [[ $shortcuts == "./$programs_folder/$name.lnk" ]] ||
        fail "$when: the shortcuts are ${shortcuts:-none}, expected $programs_folder/$name.lnk"
    local printed
    printed=$("$wine" "C:\\Program Files\\Kalvetra\\Project1.com" --version 2>&1 | tr -d '\r') || true
    [[ $printed == "Project1 ($name) $version" ]] ||
        fail "$when: the installed Project1.com --version printed \"$printed\""
}

# The folder of the Start menu's programs, as Windows Installer resolved it for this machine: on
# Windows, per machine, that of all users (C:\ProgramData\...); Wine's gives the user's own.
programs_folder_of() {
    sed -n 's/^Property(S): ProgramMenuFolder = C:\\\(.*\)\\$/\1/p' "$work/$1.log" | tr '\\' /
}

before=$work/before.txt
snapshot >"$before"

echo "  silent install of $(basename "$msi")"
status=$(msiexec install /i "$(win_path "$msi")")
((status == 0)) || fail "msiexec /i /qn ended with $status"
programs_folder=$(programs_folder_of install)
check_installed "after the install"

# A build of the same version is the same product: installed again, it never goes beside the
# first. Windows refuses another package of an installed product (1638); Wine takes it in place.
echo "  the same version, built again, installed over it"
bash "$repo/tools/windows-msi.sh" "$source_wxs" "$folder" "$version" "$work/rebuilt.msi"
status=$(msiexec rebuilt /i "$(win_path "$work/rebuilt.msi")")
((status == 0 || status == 1638 % 256)) || fail "the second install ended with $status"
check_installed "after a second install of the same version"

echo "  removal"
status=$(msiexec remove /x "$(win_path "$msi")")
((status == 0)) || fail "msiexec /x /qn ended with $status"
snapshot | diff "$before" - >"$work/left.diff" ||
    fail "the removal left the machine changed: $(grep -c '^[<>]' "$work/left.diff") lines of $work/left.diff"

# An older version with a file that this one no longer has.
older=$work/older
cp -r "$folder" "$older"
echo 'a file of an older version' >"$older/obsolete.txt"
bash "$repo/tools/windows-msi.sh" "$source_wxs" "$older" 0.0.1 "$work/older.msi"
echo "  an older version (0.0.1), then this one over it"
status=$(msiexec older /i "$(win_path "$work/older.msi")")
((status == 0)) || fail "the older version's install ended with $status"
[[ -f $installed/obsolete.txt ]] || fail "the older version did not install"
status=$(msiexec upgrade /i "$(win_path "$msi")")
((status == 0)) || fail "the upgrade ended with $status"
check_installed "after the upgrade"

echo "  the older version over this one"
status=$(msiexec downgrade /i "$(win_path "$work/older.msi")")
# 1603, a fatal error, as the launch condition that refuses a downgrade ends it; Wine hands on
# the low 8 bits of a Windows program's exit code.
((status == 1603 % 256)) || fail "the older version over this one ended with $status, not 1603"
[[ $(grep -a '^Action start' "$work/downgrade.log" | tail -1) == *LaunchConditions. ]] ||
    fail "the older version was not stopped by its launch condition (see $work/downgrade.log)"
check_installed "after the refused downgrade"

echo "  the program from its Start-menu shortcut on Xvfb, and the refusal with its windows"
# The server ends so that the next one starts with the X display.
end_prefix "$WINEPREFIX"
/usr/bin/python3 "$repo/tests/wine/look_shortcut_and_refusal.py" \
    "$WINEPREFIX/drive_c/$programs_folder/$name.lnk" "$work/older.msi" "$work/screens" ||
    fail "the program from its shortcut, or the installer's refusal with its windows, did not show"

echo "  removal"
status=$(msiexec remove-upgraded /x "$(win_path "$msi")")
((status == 0)) || fail "msiexec /x /qn ended with $status"
snapshot | diff "$before" - >"$work/left.diff" ||
    fail "the removal left the machine changed: $(grep -c '^[<>]' "$work/left.diff") lines of $work/left.diff"

((failures == 0)) || { echo "msi.sh: $failures checks failed; logs in $work" >&2; exit 1; }
echo "  $(basename "$msi"): installed, upgraded, refused a downgrade and removed without a trace"
