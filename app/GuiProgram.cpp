#include "GuiProgram.h"

#include "Program.h"
#include "StandardStreams.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Project1's on Linux (Starter.cpp), written as it is, with the C library alone.
namespace app {

namespace {

bool Join(char (&path)[PATH_MAX], const char* folder, const char* relative) {
    const int written = std::snprintf(path, sizeof path, "%s/%s", folder, relative);
    return written > 0 && written < static_cast<int>(sizeof path);
}

// Where a program of the package is, from the folder this program was started from: the installed
// layout first, then the build tree's; where neither is, the installed place, which the error then
// names. Paths relative to the program itself, like $ORIGIN, so that neither an install prefix
// nor a build folder is written into the binary.
void FindProgram(const char* fromBin, const char* inBuild, char (&program)[PATH_MAX]) {
    char folder[PATH_MAX] = ".";
    const ssize_t length = ::readlink("/proc/self/exe", folder, sizeof folder - 1);
    if (length > 0) {
        folder[length] = '\0';
        if (char* slash = std::strrchr(folder, '/'))
            *slash = '\0';
    }
    if (Join(program, folder, inBuild) && ::access(program, X_OK) == 0) {
        char installed[PATH_MAX];
        if (!Join(installed, folder, fromBin) || ::access(installed, X_OK) != 0)
            return;
    }
    Join(program, folder, fromBin);
}

int StartProgram(const char* fromBin, const char* inBuild, char** argv) {
    char program[PATH_MAX];
    FindProgram(fromBin, inBuild, program);
    ::execv(program, argv);
    char message[PATH_MAX + 256];
    const int written = std::snprintf(message, sizeof message, "%s: %s: %s\n", kProgramName,
                                      program, std::strerror(errno));
    if (written > 0)
        WriteAll(STDERR_FILENO, std::string_view(message, static_cast<std::size_t>(written)));
    return 1;
}

} // namespace

int StartGui(char** argv) {
    return StartProgram(kGuiProgramFromBin, kGuiProgramInBuild, argv);
}

int StartCommandLine(char** argv) {
    return StartProgram(kCommandLineFromBin, kCommandLineInBuild, argv);
}

} // namespace app
