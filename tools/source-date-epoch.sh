# shellcheck shell=bash
# Sourced by the scripts that make what is released: SOURCE_DATE_EPOCH, the one time that goes
# into the packages (the Debian package's archives, the zip's entries, the installer's summary and
# cabinet, the DLLs' headers), is the last commit's when it is not set already.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct) || {
        echo "source-date-epoch.sh: not a git clone; set SOURCE_DATE_EPOCH" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH
