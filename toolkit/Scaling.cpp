#include "Scaling.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace toolkit {

namespace {

constexpr double kDesignDpi = 96.0;
constexpr int kDesignCharacterHeight = 11;

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : kDesignDpi;
}

int MeasuredTextHeight(int pixelSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

} // namespace

int ScaledFontPixels(int pixelsAt96Dpi) {
    return static_cast<int>(std::lround(pixelsAt96Dpi * ScreenDpi() / kDesignDpi));
}

double LayoutScale() {
    // The fallback face does not measure 13 pixels at 96 dpi as the original did, so the ratio is
    // taken against its own height at 96 dpi: on a 96 dpi screen nothing moves.
    static const double scale = [] {
        const int designHeight = MeasuredTextHeight(kDesignCharacterHeight);
        const int screenHeight = MeasuredTextHeight(ScaledFontPixels(kDesignCharacterHeight));
        return designHeight > 0 ? static_cast<double>(screenHeight) / designHeight : 1.0;
    }();
    return scale;
}

int ScaledLength(int pixelsAt96Dpi) {
    return static_cast<int>(std::lround(pixelsAt96Dpi * LayoutScale()));
}

} // namespace toolkit
