#!/usr/bin/env python3
"""Gives the folders in wixl-heat's list of files identifiers that follow from their place in the
tree, where wixl-heat makes new ones at random in every run: "dir" and a hash of the folder's
path from the top of the list, and of how many folders with that path came before it.

Usage: wixl-heat ... | msi-directory-ids.py > FILES.wxs"""

import hashlib
import re
import sys

OPENING = re.compile(r'<Directory Id="[^"]*" Name="([^"]*)"(\s*/?)>')
CLOSING = "</Directory>"


def main():
    path = []
    seen = {}
    for line in sys.stdin:
        opening = OPENING.search(line)
        if opening:
            name, self_closing = opening.group(1), opening.group(2).strip() == "/"
            key = "/".join(path + [name])
            seen[key] = seen.get(key, 0) + 1
            digest = hashlib.sha256(f"{key}#{seen[key]}".encode()).hexdigest()[:32].upper()
            line = line.replace(opening.group(0),
                                f'<Directory Id="dir{digest}" Name="{name}"{opening.group(2)}>')
            if not self_closing:
                path.append(name)
        elif CLOSING in line:
            path.pop()
        sys.stdout.write(line)


if __name__ == "__main__":
    main()
