#include "SystemColours.h"

namespace desktop {

// The desktops' platform themes (GTK, KDE's) hand Qt their link colour themselves.
void UseSystemLinkColour(QApplication&) {}

} // namespace desktop
