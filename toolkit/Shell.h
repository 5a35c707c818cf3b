#pragma once

#include "Types.h"

namespace toolkit {

// Hands an address to the desktop, which opens it with the user's default program (a web
// address in the browser). Nothing is reported back: whether anything opened it is the desktop's
// business, and the program carries on either way.
void OpenDocument(const String& address);

} // namespace toolkit
