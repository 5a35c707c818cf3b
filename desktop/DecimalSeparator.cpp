#include "DecimalSeparator.h"

#include <QLocale>

namespace desktop {

const std::string& DecimalSeparator() {
    // QLocale reads the environment itself, so the separator is right even where the glibc
    // locale of that name was never generated.
    static const std::string separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.isEmpty() ? std::string(".") : QString(point.front()).toStdString();
    }();
    return separator;
}

} // namespace desktop
