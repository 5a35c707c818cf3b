#include "SystemColours.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPalette>

#include <windows.h>

namespace desktop {

namespace {

using namespace Qt::Literals::StringLiterals;

// Windows' colour for hyperlinks, which a high-contrast scheme sets with the others.
QColor SystemLinkColour() {
    const COLORREF colour = GetSysColor(COLOR_HOTLIGHT);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// Only the link roles are set in the application's palette: Qt fills in the rest from the system
// each time, and keeps these over its own blue.
void TakeSystemLinkColour() {
    QPalette palette = QApplication::palette();
    const QColor link = SystemLinkColour();
    if (palette.isBrushSet(QPalette::Active, QPalette::Link) &&
        palette.color(QPalette::Link) == link && palette.color(QPalette::LinkVisited) == link)
        return;
    // Windows has one colour for links, visited or not.
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::LinkVisited, link);
    QApplication::setPalette(palette);
}

// Windows tells each top-level window when the user changes the system's colours; Qt then reads
// its palette anew, keeping the link roles set here, so they are read anew too.
class SystemColourChanges : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "windows_generic_MSG" &&
            static_cast<const MSG*>(message)->message == WM_SYSCOLORCHANGE)
            TakeSystemLinkColour();
        return false;
    }
};

} // namespace

void UseSystemLinkColour(QApplication& application) {
    // The offscreen platform of the tests has no system palette to complete.
    if (QGuiApplication::platformName() != u"windows"_s)
        return;
    TakeSystemLinkColour();
    static SystemColourChanges changes;
    application.installNativeEventFilter(&changes);
}

} // namespace desktop
