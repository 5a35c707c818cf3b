#include "CommandLine.h"
#include "GuiProgram.h"

int main(int argc, char** argv) {
    // Project1.com on Windows. The command line needs no display and loads Qt Core alone; the
    // windows are a program of their own, which this one starts and waits for, ending with its
    // status (GuiProgramWin32.cpp).
    if (argc > 1)
        return app::RunCommandLine(argc, argv);
    return app::StartGui(argv);
}
