#include "Program.h"
#include "windows/WindowsSetUp.h"
#include "windows/banner.h"

#include <QApplication>

// The banner comes first and is the application's main window: closing it ends the program. The
// banner makes the main window when its continue button hands over to it.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpWindows(application, QString::fromUtf8(app::kApplicationTitle));
    TForm2 banner;
    Form2 = &banner;
    banner.show();
    return QApplication::exec();
}
