#include "FileHolders.h"

#include <QDir>

#include <windows.h>

namespace desktop {

// Asks for what replacing the file needs, deleting it, leaving every sharing to others: only a
// holder that shares no deletion refuses, with a sharing violation.
bool HeldOpenElsewhere(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

} // namespace desktop
