#include "RussianPlural.h"

namespace desktop {

QString CountOf(qint64 count, const sampling::NounForms& noun) {
    return QString::fromStdString(sampling::CountOf(count, noun));
}

} // namespace desktop
