#include "DisplayCheck.h"
#include "Program.h"
#include "gui/GuiSetUp.h"
#include "gui/banner.h"

#include <QApplication>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The banner comes first and is the application's main window: closing it ends the program. The
// banner makes the main window when its continue button hands over to it.
int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // One heap for every thread: the windows' work is all on one thread, and Qt's few helpers (the
    // X connection's reader) allocate little (docs/design.md, "What the start does without").
    mallopt(M_ARENA_MAX, 1);
#endif
#if !defined(_WIN32)
    // Said plainly, where Qt would abort with advice to reinstall.
    if (const QString missing = app::MissingDisplay(app::CurrentDisplayEnvironment());
        !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", missing.toUtf8().constData());
        return 1;
    }
#endif
    QApplication application(argc, argv);
    SetUpGui(application, QString::fromUtf8(app::kApplicationTitle));
    TForm2 banner;
    Form2 = &banner;
    banner.show();
    return QApplication::exec();
}
