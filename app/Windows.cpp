#include "Program.h"
#include "windows/Unit1.h"
#include "windows/WindowsSetUp.h"
#include "windows/banner.h"

#include <QApplication>

// The banner comes first and is the application's main window: closing it ends the program. The
// main window waits hidden for the banner's continue button.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpWindows(application, QString::fromUtf8(app::kApplicationTitle));
    TForm2 banner;
    Form2 = &banner;
    TForm1 main;
    Form1 = &main;
    banner.show();
    return QApplication::exec();
}
