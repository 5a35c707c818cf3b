#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double LeastContrast(const QColor& colour, std::initializer_list<QColor> backgrounds) {
    double least = 21.0;
    for (const QColor& background : backgrounds)
        least = std::min(least, ContrastRatio(colour, background));
    return least;
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor StandingOut(const QColor& colour, std::initializer_list<QColor> backgrounds, double ratio) {
    if (LeastContrast(colour, backgrounds) >= ratio)
        return colour;
    // Away from the backgrounds' mean luminance: darker on light ones, lighter on dark ones. The
    // two ends are as far as a colour can go.
    double mean = 0;
    for (const QColor& background : backgrounds)
        mean += RelativeLuminance(background);
    mean /= static_cast<double>(std::max<std::size_t>(1, backgrounds.size()));
    const bool darker = mean > 0.18;
    const QColor hsl = colour.toHsl();
    // A grey has no hue of its own (-1), which fromHslF does not take.
    const float hue = std::max(0.0F, hsl.hslHueF());
    for (int step = 1; step <= 20; ++step) {
        const double part = step / 20.0;
        const double lightness = darker ? hsl.lightnessF() * (1.0 - part)
                                        : hsl.lightnessF() + (1.0 - hsl.lightnessF()) * part;
        const QColor shade =
            QColor::fromHslF(hue, hsl.hslSaturationF(), static_cast<float>(lightness)).toRgb();
        if (LeastContrast(shade, backgrounds) >= ratio)
            return shade;
    }
    return darker ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace desktop
