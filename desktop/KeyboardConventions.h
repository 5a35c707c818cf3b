#pragma once

class QApplication;

namespace desktop {

// The desktop's keys that Qt leaves out for widgets outside dialogs, for every window of the
// application: Enter or Return on a focused push button presses it, as Space does, without
// making it a default button; Shift+F10 opens the focused widget's context menu, as the Menu
// key does, and so does the Menu key itself where the platform does not (Wayland).
void UseKeyboardConventions(QApplication& application);

} // namespace desktop
