#pragma once

#include <QString>

namespace desktop {

// The three Russian forms a noun takes after a number: one ("1 значение", also 21, 101), few
// ("2 значения", also 3, 4, 22) and many ("5 значений", also 0, 11 to 14, 111).
struct NounForms {
    QString one;
    QString few;
    QString many;
};

// "500 значений": the number, then the form of the noun that goes with it.
QString CountOf(qint64 count, const NounForms& noun);

} // namespace desktop
