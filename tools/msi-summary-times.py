#!/usr/bin/env python3
"""Sets the times that wixl writes into an installer's summary information (when it was created
and last saved: the moment of the build) to SOURCE_DATE_EPOCH, in place and at the same size.

Usage: msi-summary-times.py INSTALLER.msi"""

import os
import struct
import sys

import olefile

SUMMARY = "\x05SummaryInformation"
CREATED, LAST_SAVED = 12, 13
VT_FILETIME = 64
# FILETIME counts 100 ns steps from 1601.
EPOCH_AS_FILETIME = 11644473600


def with_times(stream, filetime):
    data = bytearray(stream)
    (sections,) = struct.unpack_from("<I", data, 24)
    for section in range(sections):
        (start,) = struct.unpack_from("<I", data, 28 + 20 * section + 16)
        (count,) = struct.unpack_from("<I", data, start + 4)
        for index in range(count):
            pid, offset = struct.unpack_from("<II", data, start + 8 + 8 * index)
            (kind,) = struct.unpack_from("<I", data, start + offset)
            if pid in (CREATED, LAST_SAVED) and kind == VT_FILETIME:
                struct.pack_into("<Q", data, start + offset + 4, filetime)
    return bytes(data)


def main():
    filetime = (int(os.environ["SOURCE_DATE_EPOCH"]) + EPOCH_AS_FILETIME) * 10_000_000
    with olefile.OleFileIO(sys.argv[1], write_mode=True) as installer:
        installer.write_stream(SUMMARY, with_times(installer.openstream(SUMMARY).read(), filetime))


if __name__ == "__main__":
    main()
