#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sampling {

// The text of one listed value: general format with 15 significant digits, fixed form for
// decimal exponents -3..15 and scientific form otherwise ("1,23E-5"), written with the given
// decimal separator (one character, UTF-8 encoded).
std::string NumberLine(double value, std::string_view separator);

// Same text, appended to out; lets a caller build many lines without a string per line.
void AppendNumberLine(std::string& out, double value, std::string_view separator);

// The value a number's line reads back as: the value rounded to the 15 significant digits the
// line shows, as the nearest double, or infinity beyond the largest. Zero of either sign reads as
// zero; NaN and the infinities are returned as they are. A caller that made a list can use these in
// place of reading its text.
double ListedValue(double value);

// ListedValue of every value, in order.
std::vector<double> ListedValues(std::span<const double> values);

// The text of a whole list, as the window shows it and the command line writes it: every value's
// line followed by a line break, the last one too.
std::string ListText(std::span<const double> values, std::string_view separator);

} // namespace sampling
