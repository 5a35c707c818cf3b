#pragma once

#include <QString>

namespace app {

// What the GUI program finds of a display before it starts Qt's platform. Qt would abort,
// with a core dump and advice to reinstall, when no platform plugin can start.
struct DisplayEnvironment {
    QString platform;       // QT_QPA_PLATFORM, which the user's choice overrides all else with
    QString x11Display;     // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    bool waylandPlatformInstalled = false;
};

// The process's own; looks for Qt's Wayland platform only where it is the one display given.
DisplayEnvironment CurrentDisplayEnvironment();

// One line saying what is missing, in Russian, or empty when a display is there to try: no X or
// Wayland display at all, or only a Wayland one without Qt's Wayland platform (qt6-wayland).
// The command line needs no display, and the line says so.
QString MissingDisplay(const DisplayEnvironment& environment);

} // namespace app
