#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace statistics {

struct ListValues {
    std::vector<double> values;
    // Lines with text that does not read as one finite number.
    std::size_t leftOut = 0;
};

// Reads a list's text, one value per line, with the given decimal separator. The text is UTF-16
// as a text document holds it: a line ends at a line feed or at any of the document's own
// paragraph, line and frame separators, and a no-break space counts as a blank, as they do in the
// document's plain text. Blanks around a value are allowed; blank lines are neither values nor
// left out.
ListValues ReadListValues(std::u16string_view text, char16_t separator);

} // namespace statistics
