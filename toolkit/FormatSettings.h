#pragma once

#include "Types.h"

namespace toolkit {

// The decimal separator of the user's locale (LC_ALL, then LC_NUMERIC, then LANG): its first
// character, or "." when the locale gives none. Read when the application starts.
const String& DecimalSeparator();
void ReadDecimalSeparator();

} // namespace toolkit
