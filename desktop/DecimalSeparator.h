#pragma once

#include <string>

namespace desktop {

// The decimal separator of the user's locale (on Linux LC_ALL, then LC_NUMERIC, then LANG; on
// Windows the user's regional settings): its first character, or "." when the locale gives none.
// Read once, when first asked for.
const std::string& DecimalSeparator();

} // namespace desktop
