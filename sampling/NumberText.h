#pragma once

#include <string>
#include <string_view>

namespace sampling {

// The text of one listed value: general format with 15 significant digits, fixed form for
// decimal exponents -3..15 and scientific form otherwise ("1,23E-5"), written with the given
// decimal separator (one character, UTF-8 encoded).
std::string NumberLine(double value, std::string_view separator);

// Same text, appended to out; lets a caller build many lines without a string per line.
void AppendNumberLine(std::string& out, double value, std::string_view separator);

} // namespace sampling
