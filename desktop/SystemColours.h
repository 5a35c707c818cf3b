#pragma once

class QApplication;

namespace desktop {

// The link colour the system gives programs, where the platform's palette leaves it out, from now
// on and whenever the user changes the system's colours while the program runs. Qt's Windows
// platform takes every colour of its palette from the system's but the links', which it fixes at
// blue: a high-contrast scheme's link colour (yellow on black in Windows' black one) is lost, and
// blue on black does not read. Elsewhere the platform theme gives the link colour with the rest.
void UseSystemLinkColour(QApplication& application);

} // namespace desktop
