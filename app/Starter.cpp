#include "WindowsProgram.h"

// Project1 on Linux: it loads no library beyond the C++ run-time, and becomes the command line
// when given arguments, or else the windows' program. Linked with Qt Core, as the command line
// is, it would spend a few milliseconds loading Qt before the windows' program loads it again.
int main(int argc, char** argv) {
    if (argc > 1)
        return app::StartCommandLine(argv);
    return app::StartWindows(argv);
}
