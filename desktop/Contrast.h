#pragma once

#include <QColor>

#include <initializer_list>

namespace desktop {

// Contrast as WCAG 2 defines it: (L1 + 0.05) / (L2 + 0.05) of the relative luminances of the
// lighter and the darker colour, from 1 (the same) to 21 (black on white).
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// The colour itself where it stands out from every background by the ratio; otherwise the colour
// of the same hue made darker (on light backgrounds) or lighter (on dark ones), step by step,
// until it does, or black or white where no shade of the hue can.
QColor StandingOut(const QColor& colour, std::initializer_list<QColor> backgrounds, double ratio);

} // namespace desktop
