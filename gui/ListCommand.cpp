/*
 * Spells a press's seed and count as command-line text.
 */
#include "ListCommand.h"

using namespace Qt::Literals::StringLiterals;

QString SeedText(std::uint32_t seed) {
    // The prefix joins after toUpper, so its x stays small: 47 gives 0x0000002F.
    return "0x"_L1 + QString::number(seed, 16).toUpper().rightJustified(8, u'0');
}

QString ListCommand(const PressedList& list) {
    return QStringLiteral("%1 --count %2 --seed %3")
        .arg(QStringLiteral(KALVETRA_PROGRAM_NAME))
        .arg(list.count)
        .arg(SeedText(list.seed));
}
