// Holds a file open without sharing it, as a spreadsheet holds the list it shows, until its
// standard input ends; says "held" on standard output once it holds it.
//   file_holder PATH
// Exit status: 0 once it has let go, 1 when it could not open the file, 2 for wrong arguments.
#include <windows.h>

#include <cstdio>

int main() {
    // The path as Windows passes it, whatever its characters: main's narrow arguments are in the
    // ANSI code page.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fputs("usage: file_holder PATH\n", stderr);
        return 2;
    }
    const HANDLE file = CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "file_holder: cannot open the file (error %lu)\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    char buffer[256];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    CloseHandle(file);
    return 0;
}
