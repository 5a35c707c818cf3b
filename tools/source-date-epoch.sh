# shellcheck shell=bash
# Sourced by the scripts that make what is released: SOURCE_DATE_EPOCH, the one time that goes
# into the packages (the Debian package's archives, the zip's entries, the installer's summary and
# cabinet, the DLLs' headers), is the date of the changelog's latest entry when it is not set
# already, as Debian's own packages take it (dpkg-parsechangelog -STimestamp). So a clone and a
# source tarball of the same commit, which has no .git, give the same time.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    changelog=$(dirname "${BASH_SOURCE[0]}")/../packaging/changelog.in
    # The trailer line of the first entry: " -- NAME <ADDRESS>  Sat, 02 Jan 2027 12:00:00 +0000".
    changelog_date=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$changelog" | head -n 1)
    if [[ -z $changelog_date ]] ||
        ! SOURCE_DATE_EPOCH=$(date -u -d "$changelog_date" +%s 2>/dev/null); then
        echo "source-date-epoch.sh: no date in the latest entry of $changelog; set SOURCE_DATE_EPOCH" >&2
        exit 1
    fi
    unset changelog changelog_date
fi
export SOURCE_DATE_EPOCH
