"""WCAG 2 contrast, as the scripts that read colours off the screen or off the pictures work it out
(the program's own is desktop/Contrast.cpp): the relative luminance of 8-bit sRGB, and the ratio
(L1 + 0.05) / (L2 + 0.05) of the lighter to the darker."""


def luminance(rgb):
    """WCAG 2 relative luminance of 8-bit sRGB (red, green, blue)."""
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(value) for value in rgb)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def luminance_ratio(first, second):
    """The contrast of two relative luminances, the lighter over the darker."""
    lighter, darker = max(first, second), min(first, second)
    return (lighter + 0.05) / (darker + 0.05)


def contrast(first, second):
    """The contrast of two sRGB colours."""
    return luminance_ratio(luminance(first), luminance(second))


def text_contrast(counts):
    """From the colour counts of a line of text: its background (the colour filling most of it),
    its ink (the colour standing out most from that) and their contrast."""
    background = counts.most_common(1)[0][0]
    ink = max(counts, key=lambda colour: contrast(colour, background))
    return background, ink, contrast(background, ink)


def hex_colour(rgb):
    return "#%02x%02x%02x" % tuple(rgb)
