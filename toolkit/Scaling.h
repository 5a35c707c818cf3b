#pragma once

namespace toolkit {

// Descriptions give sizes in pixels for a 96 dots-per-inch screen whose window font is 13 pixels
// high. On another screen font heights follow the resolution, and every position and size follows
// the change in the measured height of the window font.
int ScaledFontPixels(int pixelsAt96Dpi);
int ScaledLength(int pixelsAt96Dpi);
double LayoutScale();

} // namespace toolkit
