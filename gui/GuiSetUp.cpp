#include "GuiSetUp.h"

#include "ListHistogram.h"
#include "Unit1.h"
#include "banner.h"
#include "desktop/Accessibility.h"
#include "desktop/ApplicationSetUp.h"

#include <QApplication>

void SetUpGui(QApplication& application, const QString& title) {
    // Where the desktop names applications rather than windows (the window class on X11), it
    // shows the title. Qt's display name is left alone: Qt would append it to every caption.
    QApplication::setApplicationName(title);
    // On Wayland the window system knows an application only by the id its windows give, and
    // finds the icon and name for the task bar through the desktop entry of that name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KALVETRA_APP_ID));
    desktop::SetUpApplication(application);
    desktop::InstallAccessibility(
        {&TForm1::staticMetaObject, &TForm2::staticMetaObject, &ListHistogram::staticMetaObject});
}
