#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sampling {

// The text of one listed value: general format with 15 significant digits, fixed form for
// decimal exponents -3..15 and scientific form otherwise ("1,23E-5"), written with the given
// decimal separator (one character, UTF-8 encoded).
std::string NumberLine(double value, std::string_view separator);

// Same text, appended to out; lets a caller build many lines without a string per line.
void AppendNumberLine(std::string& out, double value, std::string_view separator);

// The text of a whole list, as the window shows it and the command line writes it: every value's
// line followed by a line break, the last one too.
std::string ListText(std::span<const double> values, std::string_view separator);

} // namespace sampling
