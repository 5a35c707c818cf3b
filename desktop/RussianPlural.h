#pragma once

#include "sampling/RussianPlural.h"

#include <QString>

namespace desktop {

// "500 значений", as text for the windows; the rule itself is the plain library's, which the
// command line's messages share.
QString CountOf(qint64 count, const sampling::NounForms& noun);

} // namespace desktop
