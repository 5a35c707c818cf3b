#include "GuiProgram.h"

// Project1 on Linux: written with the C library alone, so that it loads libc only, it becomes the
// command line when given arguments, or else the GUI program. Why it is a program of its
// own: docs/design.md, "What the start does without".
int main(int argc, char** argv) {
    if (argc > 1)
        return app::StartCommandLine(argv);
    return app::StartGui(argv);
}
