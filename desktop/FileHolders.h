#pragma once

#include <QString>

namespace desktop {

// Whether another program holds the file open so that it cannot be replaced. On Windows a program
// may open a file without sharing it, as spreadsheets hold the lists they show, and no other may
// then replace or delete it until it lets go; the system's reason for the refusal ("access
// denied") does not say so. On Linux an open file can always be replaced: never.
bool HeldOpenElsewhere(const QString& path);

} // namespace desktop
