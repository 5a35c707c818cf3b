#!/usr/bin/env python3
"""Reads back what Windows shows of Project1.exe and Project1.com: the icon, at every size Windows
asks for, and the details of Properties. The details must name the program as the desktop entry,
the metainfo and the licence do, and carry the version that `Project1 --version` prints.

Usage: program_details.py PROGRAM_FOLDER   (a CTest test of the Windows build, run from the top of
the tree in a WINEPREFIX that tools/windows-test.sh made)
"""

import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
from wine_env import WINE  # noqa: E402

ICON_SIZES = [16, 24, 32, 48, 256]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def align4(offset):
    return (offset + 3) & ~3


def version_node(data, at):
    """One node of a VERSIONINFO tree: its key, its value's bytes, its children; and its end."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6 : key_end].decode("utf-16-le")
    value_at = align4(key_end + 2)
    value = data[value_at : value_at + (value_length * 2 if is_text else value_length)]
    children = []
    child_at = align4(value_at + len(value))
    while child_at < end:
        child, child_end = version_node(data, child_at)
        children.append(child)
        child_at = align4(child_end)
    return (key, value, children), end


def version_info(program):
    """The fixed version as a dotted string, and the texts of every StringFileInfo table."""
    raw = subprocess.run(
        ["wrestool", "--raw", "-x", "--type=16", str(program)], capture_output=True, check=True
    ).stdout
    (key, fixed, children), _ = version_node(raw, 0)
    assert key == "VS_VERSION_INFO", key
    signature, _, file_ms, file_ls = struct.unpack_from("<IIII", fixed)
    assert signature == 0xFEEF04BD, hex(signature)
    fixed_version = f"{file_ms >> 16}.{file_ms & 0xFFFF}.{file_ls >> 16}.{file_ls & 0xFFFF}"
    tables = {}
    for block_key, _, blocks in children:
        if block_key == "StringFileInfo":
            for table_key, _, strings in blocks:
                tables[table_key] = {
                    name: text.decode("utf-16-le").rstrip("\0") for name, text, _ in strings
                }
    return fixed_version, tables


def pixels(picture):
    """The picture's RGBA pixels, with every fully transparent one the same."""
    data = subprocess.run(
        ["convert", str(picture), "-depth", "8", "rgba:-"], capture_output=True, check=True
    ).stdout
    return [data[i : i + 4] if data[i + 3] else b"\0" * 4 for i in range(0, len(data), 4)]


def check_icon(program, work):
    icon = work / f"{program.name}.ico"
    subprocess.run(["wrestool", "-x", "--type=14", "-o", str(icon), str(program)], check=True)
    listing = subprocess.run(["icotool", "-l", str(icon)], capture_output=True, text=True,
                             check=True).stdout
    sizes = sorted(int(width) for width in re.findall(r"--width=(\d+)", listing))
    check(sizes == ICON_SIZES, f"{program.name}: icon sizes {sizes}, expected {ICON_SIZES}")
    check(set(re.findall(r"--bit-depth=(\d+)", listing)) == {"32"},
          f"{program.name}: icons not all 32-bit with alpha:\n{listing}")
    # The 32 px icon is the drawing rendered at that size: the same pixels, transparency included.
    extracted = work / program.name
    extracted.mkdir()
    subprocess.run(["icotool", "-x", "--width=32", "-o", str(extracted), str(icon)], check=True)
    (picture,) = extracted.glob("*.png")
    rendered = work / f"{program.name}-32.png"
    subprocess.run(["rsvg-convert", "--width=32", "--height=32", "--output", str(rendered),
                    "resources/icon/kalvetra.svg"], check=True)
    check(pixels(picture) == pixels(rendered),
          f"{program.name}: the 32 px icon is not resources/icon/kalvetra.svg rendered at 32 px")


def first_value(path, prefix):
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if line.strip().startswith(prefix):
            return line.strip()[len(prefix) :]
    raise LookupError(f"{path}: no {prefix}")


def main():
    folder = Path(sys.argv[1])
    desktop = next(Path("resources/desktop").glob("*.desktop"))
    metainfo = next(Path("resources/desktop").glob("*.metainfo.xml.in"))
    printed = subprocess.run([WINE, str(folder / "Project1.com"), "--version"],
                             capture_output=True, check=True).stdout.decode("utf-8")
    match = re.fullmatch(r"Project1 \((.+)\) (\d+\.\d+\.\d+)\r?\n", printed)
    if not match:
        sys.exit(f"program_details: unexpected --version output {printed!r}")
    title, version = match.groups()
    expected_common = {
        "ProductName": first_value(desktop, "Name="),
        "CompanyName": first_value(metainfo, "<developer_name>").split("<")[0],
        "LegalCopyright": first_value("LICENSE", "Copyright "),
        "FileVersion": version,
        "ProductVersion": version,
        "InternalName": "Project1",
    }
    expected_common["LegalCopyright"] = "Copyright " + expected_common["LegalCopyright"]
    check(title == expected_common["ProductName"],
          f"--version names the program {title!r}, the desktop entry "
          f"{expected_common['ProductName']!r}")
    descriptions = {
        "Project1.exe": first_value(desktop, "Name="),
        "Project1.com": first_value(desktop, "Comment[ru]="),
    }
    with tempfile.TemporaryDirectory() as temporary:
        for name, description in descriptions.items():
            program = folder / name
            check_icon(program, Path(temporary))
            fixed_version, tables = version_info(program)
            check(fixed_version == version + ".0",
                  f"{name}: fixed file version {fixed_version}, --version says {version}")
            # Russian, Unicode: the program's language.
            check(list(tables) == ["041904B0"], f"{name}: string tables {list(tables)}")
            strings = next(iter(tables.values()), {})
            expected = dict(expected_common, FileDescription=description, OriginalFilename=name)
            for field, value in expected.items():
                check(strings.get(field) == value,
                      f"{name}: {field} is {strings.get(field)!r}, expected {value!r}")
    for failure in failures:
        print("  WRONG:", failure)
    if failures:
        sys.exit(1)
    print(f"  Project1.exe, Project1.com: icon at {ICON_SIZES} px, version {version}, "
          "names as the desktop entry, metainfo and licence give them")


if __name__ == "__main__":
    main()
