#!/usr/bin/env python3
"""Sets what wixl writes into an installer's summary information from the build rather than the
sources: the times it was created and last saved (the moment of the build) become
SOURCE_DATE_EPOCH, and the package code (the revision number, new at random in every build) the
one given. In place and at the same size.

Usage: msi-summary.py INSTALLER.msi PACKAGE_CODE   (PACKAGE_CODE as XXXXXXXX-XXXX-...)"""

import os
import struct
import sys

import olefile

SUMMARY = "\x05SummaryInformation"
REVISION, CREATED, LAST_SAVED = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
# FILETIME counts 100 ns steps from 1601.
EPOCH_AS_FILETIME = 11644473600


def with_values(stream, filetime, revision):
    data = bytearray(stream)
    (sections,) = struct.unpack_from("<I", data, 24)
    for section in range(sections):
        (start,) = struct.unpack_from("<I", data, 28 + 20 * section + 16)
        (count,) = struct.unpack_from("<I", data, start + 4)
        for index in range(count):
            pid, offset = struct.unpack_from("<II", data, start + 8 + 8 * index)
            at = start + offset
            (kind,) = struct.unpack_from("<I", data, at)
            if pid in (CREATED, LAST_SAVED) and kind == VT_FILETIME:
                struct.pack_into("<Q", data, at + 4, filetime)
            elif pid == REVISION and kind == VT_LPSTR:
                (length,) = struct.unpack_from("<I", data, at + 4)
                if length != len(revision):
                    sys.exit(f"msi-summary.py: a revision number of {length} bytes, not a code")
                data[at + 8 : at + 8 + length] = revision
    return bytes(data)


def main():
    installer_path, package_code = sys.argv[1], sys.argv[2]
    filetime = (int(os.environ["SOURCE_DATE_EPOCH"]) + EPOCH_AS_FILETIME) * 10_000_000
    # The string's length counts its closing NUL.
    revision = ("{" + package_code.upper() + "}").encode("ascii") + b"\0"
    with olefile.OleFileIO(installer_path, write_mode=True) as installer:
        stream = installer.openstream(SUMMARY).read()
        installer.write_stream(SUMMARY, with_values(stream, filetime, revision))


if __name__ == "__main__":
    main()
