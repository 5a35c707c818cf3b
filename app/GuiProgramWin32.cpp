#include "GuiProgram.h"

#include "Program.h"
#include "StandardStreams.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <windows.h>

// Windows: there is no exec. The console program starts the GUI program as a child, waits
// for it and ends with its status, so that a shell or script sees what it would on Linux.

namespace app {

namespace {

std::filesystem::path OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return L".";
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

// Beside this program, as the zip has it, then in the build tree.
std::filesystem::path FindGuiProgram() {
    const std::filesystem::path folder = OwnFolder();
    const std::filesystem::path candidates[] = {
        folder / kGuiProgramFromBin,
        folder / kGuiProgramInBuild,
    };
    for (const std::filesystem::path& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate))
            return candidate;
    return candidates[0];
}

int Failed(const std::filesystem::path& program, DWORD error) {
    const std::u8string path = program.u8string();
    WriteAll(STDERR_FILENO, std::string(kProgramName) + ": " +
                                std::string(path.begin(), path.end()) + ": " +
                                std::system_category().message(static_cast<int>(error)) + "\n");
    return 1;
}

} // namespace

int StartGui(char** /*argv*/) {
    const std::filesystem::path program = FindGuiProgram();
    // Only reached without arguments, so the command line is the program's quoted path.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &child))
        return Failed(program, GetLastError());
    CloseHandle(child.hThread);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hProcess);
    return static_cast<int>(status);
}

} // namespace app
