#include "WindowsSetUp.h"

#include "Unit1.h"
#include "banner.h"
#include "desktop/Accessibility.h"
#include "desktop/ApplicationSetUp.h"
#include "histogram.h"

#include <QApplication>

void SetUpWindows(QApplication& application, const QString& title) {
    // Where the desktop names applications rather than windows (the window class on X11), it
    // shows the title. Qt's display name is left alone: Qt would append it to every caption.
    QApplication::setApplicationName(title);
    desktop::SetUpApplication(application);
    desktop::InstallAccessibility({TForm1::staticMetaObject.className(),
                                   TForm2::staticMetaObject.className(),
                                   THistogramForm::staticMetaObject.className()});
}
