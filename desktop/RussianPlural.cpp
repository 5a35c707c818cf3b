#include "RussianPlural.h"

namespace desktop {

QString CountOf(qint64 count, const NounForms& noun) {
    const qint64 lastTwo = (count < 0 ? -count : count) % 100;
    const qint64 last = lastTwo % 10;
    const QString& form = (lastTwo >= 11 && lastTwo <= 14) ? noun.many
                          : last == 1                      ? noun.one
                          : (last >= 2 && last <= 4)       ? noun.few
                                                           : noun.many;
    return QString::number(count) + ' ' + form;
}

} // namespace desktop
