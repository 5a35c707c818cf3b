#include "FileHolders.h"

namespace desktop {

bool HeldOpenElsewhere(const QString&) {
    return false;
}

} // namespace desktop
