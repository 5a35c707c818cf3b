#pragma once

namespace app {

// Runs the GUI program, which lives beside Project1 in the build tree and, once installed, in
// the package's libexec folder on Linux or beside Project1.com on Windows. On Linux it takes this
// process's place, keeping the arguments and the process, and this returns only when it cannot
// be started, with status 1 and the reason on standard error; on Windows it is started as a child,
// and this returns its status once it ends, or 1 with the reason when it cannot start.
int StartGui(char** argv);

#ifndef _WIN32
// The same for the command line, which on Linux is a program of its own beside the GUI one:
// Project1 itself then loads no Qt library at all, and becomes either program at once.
int StartCommandLine(char** argv);
#endif

} // namespace app
