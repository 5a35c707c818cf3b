#include "FormatSettings.h"

#include <QLocale>

namespace toolkit {

namespace {

String& Separator() {
    static String separator = ".";
    return separator;
}

} // namespace

const String& DecimalSeparator() {
    return Separator();
}

void ReadDecimalSeparator() {
    // QLocale reads the environment itself, so the separator is right even where the glibc
    // locale of that name was never generated.
    const QString point = QLocale::system().decimalPoint();
    Separator() = point.isEmpty() ? String(".") : QString(point.front()).toStdString();
}

} // namespace toolkit
