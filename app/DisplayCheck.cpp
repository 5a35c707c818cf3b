#include "DisplayCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace app {

namespace {

// Where Qt looks for its platform plugins: its library paths and QT_QPA_PLATFORM_PLUGIN_PATH.
bool WaylandPlatformInstalled() {
    QStringList folders;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + u"/platforms"_s;
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString& folder : std::as_const(folders)) {
        if (!folder.isEmpty() && !QDir(folder).entryList({u"*qwayland*"_s}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

constexpr QStringView kCommandLine =
    u"; список без окон выводит «Project1 --count N», которому дисплей не нужен";

} // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    DisplayEnvironment environment{qEnvironmentVariable("QT_QPA_PLATFORM"),
                                   qEnvironmentVariable("DISPLAY"),
                                   qEnvironmentVariable("WAYLAND_DISPLAY")};
    if (environment.platform.isEmpty() && environment.x11Display.isEmpty() &&
        !environment.waylandDisplay.isEmpty())
        environment.waylandPlatformInstalled = WaylandPlatformInstalled();
    return environment;
}

QString MissingDisplay(const DisplayEnvironment& environment) {
    if (!environment.platform.isEmpty() || !environment.x11Display.isEmpty())
        return {};
    if (environment.waylandDisplay.isEmpty())
        return u"Project1: окнам нужен дисплей, а не задан ни DISPLAY (X11), ни WAYLAND_DISPLAY "
               u"(Wayland)"_s +
               kCommandLine;
    if (!environment.waylandPlatformInstalled)
        return u"Project1: задан только WAYLAND_DISPLAY, а модуля Wayland для Qt нет: "
               u"установите пакет qt6-wayland или задайте DISPLAY"_s +
               kCommandLine;
    return {};
}

} // namespace app
