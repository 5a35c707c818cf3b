#!/usr/bin/env python3
"""Contrast of the text in the banner's pictures, read from the JPEG files' pixels.

Each text is drawn once more, alone, white on black, with the font, size and place that
tools/make-pictures.sh gives it: the pixels that text covers fully are its colour in the picture,
the pixels a little way around it are its background. Over the slides the background is told
apart where the bell lies behind the text and where the paper does. The contrast is WCAG 2's,
of relative luminances (L1 + 0.05) / (L2 + 0.05), from the medians of each group of pixels.

    python3 tools/picture-contrast.py            # a table, 1x and 2x
    python3 tools/picture-contrast.py --check    # and exit 1 if any text is below 4.5:1

Needs ImageMagick 6 (convert) and the fonts-dejavu-core package, as the pictures' script does.
"""

import math
import pathlib
import statistics
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The contrast the X tests read off the screen, worked out the same way.
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.dont_write_bytecode = True
from contrast import luminance, luminance_ratio  # noqa: E402

PICTURES = ROOT / "resources" / "pictures"
REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
MINIMUM = 4.5

# picture, gravity (None: the offset is the baseline's start), font, point size, x, y, text
TEXTS = [
    ("header", None, BOLD, 30, 82, 52, "Kalvetra"),
    ("header", None, REGULAR, 12, 84, 70, "программные решения"),
    ("header", None, REGULAR, 13, 268, 32, "Разработка ПО"),
    ("header", None, REGULAR, 13, 268, 52, "Статистика"),
    ("header", None, REGULAR, 13, 268, 72, "Анализ данных"),
    ("slide1", "north", REGULAR, 15, 0, 48, "Рекламная площадка"),
    ("slide1", "north", BOLD, 24, 0, 82, "Здесь свободное место"),
    ("slide2", "north", BOLD, 18, 0, 40, "Здесь свободное место"),
    ("slide2", "north", BOLD, 24, 0, 78, "для вашего баннера"),
    ("slide2", "north", REGULAR, 14, 0, 124, "Его увидит каждый, кто запускает программу"),
    ("slide3", "north", REGULAR, 14, 0, 34, "Здесь свободное место для вашего баннера"),
    ("slide3", "north", BOLD, 20, 0, 66, "Ждём ваших предложений:"),
    ("slide3", "north", BOLD, 17, 0, 111, "reklama@kalvetra.example"),
]

SIZES = {"header": (399, 100), "slide1": (399, 200), "slide2": (399, 200), "slide3": (399, 200)}


def pixels(args, channels):
    """Runs convert with args ending in an image; its pixels as rows of tuples, and its size."""
    data = subprocess.run(["convert", *args, "-depth", "8", f"{'ppm' if channels == 3 else 'pgm'}:-"],
                          check=True, capture_output=True).stdout
    # A binary PNM: magic, width, height, maximum, then the samples.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    width, height = int(fields[1]), int(fields[2])
    samples = data[at:]
    rows = []
    for y in range(height):
        row = samples[y * width * channels:(y + 1) * width * channels]
        rows.append([tuple(row[x * channels:(x + 1) * channels]) for x in range(width)])
    return rows, width, height


def under_bell(x, y, scale):
    """Whether a slide's pixel lies on the bell that the pictures' script draws behind the text:
    left 40, width 320, top 34, base 200 at the box's size; slide 3's white box for the address
    (56..342, 105..139) covers it."""
    bx, by = (x + 0.5) / scale, (y + 0.5) / scale
    if 56 <= bx <= 342 and 105 <= by <= 139:
        return False
    if not 40 <= bx <= 360:
        return False
    u = -3 + 6 * (bx - 40) / 320
    return by >= 200 - 166 * math.exp(-u * u / 2)


def measure(entry, scale):
    picture, gravity, font, size, x, y, text = entry
    suffix = "" if scale == 1 else "@2x"
    width, height = SIZES[picture]
    image, _, _ = pixels([str(PICTURES / f"{picture}{suffix}.jpg")], 3)
    place = ["-gravity", gravity] if gravity else []
    mask, w, h = pixels(["-size", f"{width * scale}x{height * scale}", "xc:black", *place,
                         "-fill", "white", "-font", font, "-pointsize", str(size * scale),
                         "-annotate", f"+{x * scale}+{y * scale}", text], 1)
    covered = [(px, py) for py in range(h) for px in range(w) if mask[py][px][0] > 0]
    core = [(px, py) for px, py in covered if mask[py][px][0] >= 250]
    # The background: pixels 2 to 4 (at 1x) away from every pixel of the text, inside its box.
    near, far = 2 * scale, 4 * scale
    xs = [px for px, _ in covered]
    ys = [py for _, py in covered]
    ink = set(covered)
    ring = []
    for py in range(max(0, min(ys) - far), min(h, max(ys) + far + 1)):
        for px in range(max(0, min(xs) - far), min(w, max(xs) + far + 1)):
            if any((px + dx, py + dy) in ink
                   for dx in range(-near, near + 1) for dy in range(-near, near + 1)):
                continue
            ring.append((px, py))
    text_l = statistics.median(luminance(image[py][px]) for px, py in core)
    result = {"text": text_l, "core": len(core)}
    groups = {"paper": [], "bell": []}
    for px, py in ring:
        bell = picture != "header" and under_bell(px, py, scale)
        groups["bell" if bell else "paper"].append(luminance(image[py][px]))
    for name, values in groups.items():
        if values:
            result[name] = luminance_ratio(text_l, statistics.median(values))
    return result


def main():
    check = "--check" in sys.argv[1:]
    worst = math.inf
    print(f"{'picture':8} {'text':44} {'1x paper':>8} {'1x bell':>8} {'2x paper':>8} {'2x bell':>8}")
    for entry in TEXTS:
        cells = []
        for scale in (1, 2):
            result = measure(entry, scale)
            for name in ("paper", "bell"):
                value = result.get(name)
                cells.append(f"{value:8.2f}" if value else f"{'—':>8}")
                if value:
                    worst = min(worst, value)
        print(f"{entry[0]:8} {entry[6][:44]:44} {' '.join(cells)}")
    print(f"lowest: {worst:.2f}:1")
    if check and worst < MINIMUM:
        sys.exit(1)


if __name__ == "__main__":
    main()
