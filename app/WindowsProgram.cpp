#include "WindowsProgram.h"

#include "Program.h"
#include "StandardStreams.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace app {

namespace {

// Where a program of the package is, from the folder this program was started from: the installed
// layout first, then the build tree's. Paths relative to the program itself, like $ORIGIN, so
// that neither an install prefix nor a build folder is written into the binary.
std::filesystem::path FindProgram(const char* fromBin, const char* inBuild) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
    const std::filesystem::path candidates[] = {
        folder / fromBin,
        folder / inBuild,
    };
    for (const std::filesystem::path& candidate : candidates)
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    return candidates[0];
}

int StartProgram(const char* fromBin, const char* inBuild, char** argv) {
    const std::filesystem::path program = FindProgram(fromBin, inBuild);
    ::execv(program.c_str(), argv);
    WriteAll(STDERR_FILENO, std::string(kProgramName) + ": " + program.string() + ": " +
                                std::strerror(errno) + "\n");
    return 1;
}

} // namespace

int StartWindows(char** argv) {
    return StartProgram(kWindowsProgramFromBin, kWindowsProgramInBuild, argv);
}

int StartCommandLine(char** argv) {
    return StartProgram(kCommandLineFromBin, kCommandLineInBuild, argv);
}

} // namespace app
