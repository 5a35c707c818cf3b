#pragma once

namespace app {

// Replaces this process with the windows' program, which lives beside Project1 in the build tree
// and in the package's libexec folder once installed, keeping the arguments and the process.
// Returns only when it cannot be started, with status 1 and the reason on standard error.
int StartWindows(char** argv);

#ifndef _WIN32
// The same for the command line, which on Linux is a program of its own beside the windows' one:
// Project1 itself then loads no Qt library at all, and becomes either program at once.
int StartCommandLine(char** argv);
#endif

} // namespace app
