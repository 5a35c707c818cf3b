#!/usr/bin/env python3
"""Packs a folder into a zip that is the same bytes whenever the folder's files are: entries in
sorted order, every one dated SOURCE_DATE_EPOCH (in UTC), with fixed permissions and no owner or
extra fields, whatever the files' times, the umask, the time zone or the user.

Usage: deterministic-zip.py OUTPUT.zip PARENT FOLDER   (packs PARENT/FOLDER as FOLDER/...)"""

import os
import sys
import time
import zipfile
from pathlib import Path


def entries(parent, folder):
    """FOLDER and everything in it, as paths relative to PARENT, folders before their contents."""
    root = parent / folder
    found = [root]
    found += root.rglob("*")
    return sorted(found, key=lambda path: path.relative_to(parent).parts)


def main():
    output, parent, folder = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    # The zip's times are local ones without a zone; the epoch in UTC reads the same everywhere.
    # The format begins at 1980.
    stamp = max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800)
    date_time = time.gmtime(stamp)[:6]
    temporary = output.with_name(output.name + ".part")
    with zipfile.ZipFile(temporary, "w") as archive:
        for path in entries(parent, folder):
            name = path.relative_to(parent).as_posix()
            if path.is_dir():
                info = zipfile.ZipInfo(name + "/", date_time)
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
            else:
                info = zipfile.ZipInfo(name, date_time)
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, path.read_bytes(), compresslevel=9)
    temporary.replace(output)


if __name__ == "__main__":
    main()
